#include "core/TemplateCheck.h"

#include "record/ArticleRecord.h"
#include "core/EntryChecks.h"
#include "core/EntryRenderer.h"
#include "core/KeyProposal.h"
#include "record/FormatString.h"
#include "core/TemplateFile.h"
#include "core/TrickyRecords.h"
#include "import/ImportTools.h"
#include "import/TextFile.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace {

struct FormatRow {
  TemplateFormat format;
  const char* option;    // on the command line
  const char* name;      // shown to the user
  const char* modifier;  // the placeholder modifier that escapes for it
  std::vector<EntryProblem> (*check)(const std::vector<std::string>& entries);
};

const FormatRow kFormats[] = {
    {TemplateFormat::BibTeX, "bibtex", "BibTeX", "latex", CheckBibTeXEntries},
    {TemplateFormat::Html, "html", "HTML", "html", CheckHtmlEntries},
    {TemplateFormat::Csv, "csv", "CSV", "csv", CheckCsvEntries},
    {TemplateFormat::Rtf, "rtf", "RTF", "rtf", CheckRtfEntries},
    {TemplateFormat::Text, "text", "Text", "plain", CheckTextEntries},
};

// Words in a file name that tell its format, looked for in this order.
const std::pair<const char*, TemplateFormat> kNameHints[] = {
    {"bib", TemplateFormat::BibTeX}, {"htm", TemplateFormat::Html}, {"csv", TemplateFormat::Csv},
    {"rtf", TemplateFormat::Rtf},    {"txt", TemplateFormat::Text}, {"text", TemplateFormat::Text},
};

const FormatRow& RowOf(TemplateFormat format)
{
  return *std::find_if(std::begin(kFormats), std::end(kFormats),
                       [format](const FormatRow& row) { return row.format == format; });
}

std::string Lower(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string FileNameOf(const std::string& path)
{
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `format` with each "%s" replaced by the next value, in one pass, so that a
// value's own percent signs stay as they are.
std::string FillIn(const std::string& format, std::initializer_list<std::string> values)
{
  std::string out;
  auto value = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' &&
        value != values.end()) {
      out += *value++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The formats that the template's modified placeholders (###NAME|FORMAT###) name.
std::vector<TemplateFormat> ModifierFormats(const std::string& text)
{
  std::vector<TemplateFormat> formats;
  for (std::size_t at = text.find("###"); at != std::string::npos; at = text.find("###", at + 3)) {
    const std::size_t bar = text.find('|', at + 3);
    const std::size_t end = text.find("###", at + 3);
    if (bar == std::string::npos || end == std::string::npos || bar > end ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 3),
                     text.begin() + static_cast<std::ptrdiff_t>(bar),
                     [](unsigned char c) { return std::isalpha(c) != 0; }))
      continue;
    const std::string modifier = Lower(text.substr(bar + 1, end - bar - 1));
    for (const FormatRow& row : kFormats)
      if (modifier == row.modifier &&
          std::find(formats.begin(), formats.end(), row.format) == formats.end())
        formats.push_back(row.format);
    at = end;
  }
  return formats;
}

// A record with every field a plain word, so that a problem of the
// template's own shows without any field's help.
CArticleRecord NeutralRecord(std::size_t index)
{
  CArticleRecord record;
  for (const RecordField& field : kRecordFields)
    record.*field.member = "Neutral";
  // Keys stay unique among the other entries.
  record.m_strCiteKey = "Neutral" + std::to_string(index + 1);
  return record;
}

std::size_t CountOf(const std::vector<EntryProblem>& problems, const std::string& what)
{
  return static_cast<std::size_t>(std::count_if(
      problems.begin(), problems.end(), [&](const EntryProblem& p) { return p.what == what; }));
}

std::string FullText(const EntryProblem& problem)
{
  return problem.spot.empty() ? problem.what : problem.what + " " + problem.spot;
}

class CTemplateCheckRun {
public:
  CTemplateCheckRun(const CTemplateParts& parts, TemplateFormat format)
      : m_template(parts.m_strTemplate), m_separator(parts.m_strSeparator),
        m_check(RowOf(format).check)
  {
    const CImportTools tools;
    for (const TrickyRecord& tricky : TrickyRecords()) {
      // As a conversion run reads a Medline file and formats its authors.
      CArticleRecord record;
      tools.ParseMedline(tricky.medline, record, parts.m_strSeparator);
      record.m_strAuthors = tools.FormatAuthorList(record.m_strAuthors, parts.m_strSeparator);
      // As the run proposes a key that the target file does not hold yet.
      record.m_strCiteKey = ProposeFreeKey(record.m_strCiteKey, m_appended);
      m_records.push_back(record);
      m_entries.push_back(RenderEntry(record, m_template, m_separator));
      m_appended += m_entries.back();
    }
  }

  std::vector<TemplateFinding> Run()
  {
    const std::vector<EntryProblem> problems = m_check(m_entries);
    for (std::size_t index = 0; index < m_records.size(); ++index) {
      std::vector<EntryProblem> own;
      for (const EntryProblem& problem : problems)
        if (problem.entry == index)
          own.push_back(problem);
      if (!own.empty())
        Trace(index, own);
    }
    return m_findings;
  }

private:
  // Finds which fields bring in the problems of entry `index`: the entry is
  // rendered again with one field of the record at a time, the others plain.
  void Trace(std::size_t index, const std::vector<EntryProblem>& problems)
  {
    const std::string record = std::to_string(index + 1) + " (" + TrickyRecords()[index].name + ")";
    const CArticleRecord neutral = NeutralRecord(index);
    const std::vector<EntryProblem> templateOwn = ProblemsOf(index, neutral);
    for (const EntryProblem& problem : templateOwn)
      if (!problem.fieldOnly)
        Add({"", "", FullText(problem)});

    std::vector<unsigned> traced;  // kinds of problem that a single field brings in
    for (const RecordField& field : kRecordFields) {
      CArticleRecord single = neutral;
      single.*field.member = m_records[index].*field.member;
      const std::vector<EntryProblem> withField = ProblemsOf(index, single);
      for (const EntryProblem& problem : withField) {
        // The spot of the template's own problem may change with the field
        // beside it: the field brings in only what outnumbers the template's.
        if (CountOf(withField, problem.what) <= CountOf(templateOwn, problem.what) ||
            std::find(templateOwn.begin(), templateOwn.end(), problem) != templateOwn.end())
          continue;
        Add({record, field.label, FullText(problem)});
        traced.push_back(problem.kind);
      }
    }
    // What no field brings in alone comes from fields together.
    for (const EntryProblem& problem : problems) {
      const bool explained =
          std::find(traced.begin(), traced.end(), problem.kind) != traced.end() ||
          std::any_of(templateOwn.begin(), templateOwn.end(),
                      [&](const EntryProblem& own) { return own.kind == problem.kind; });
      if (!explained)
        Add({record, "", FullText(problem)});
    }
  }

  // The problems of entry `index` when it is rendered from `record`.
  std::vector<EntryProblem> ProblemsOf(std::size_t index, const CArticleRecord& record) const
  {
    std::vector<std::string> entries = m_entries;
    entries[index] = RenderEntry(record, m_template, m_separator);
    std::vector<EntryProblem> problems = m_check(entries);
    std::erase_if(problems, [index](const EntryProblem& p) { return p.entry != index; });
    return problems;
  }

  void Add(TemplateFinding finding)
  {
    if (std::find(m_findings.begin(), m_findings.end(), finding) == m_findings.end())
      m_findings.push_back(std::move(finding));
  }

  const std::string& m_template;
  const std::string& m_separator;
  std::vector<EntryProblem> (*m_check)(const std::vector<std::string>&);
  std::vector<CArticleRecord> m_records;
  std::vector<std::string> m_entries;
  std::string m_appended;  // the entries so far, as the target file holds them
  std::vector<TemplateFinding> m_findings;
};

// Counts the boxes shown, to tell a file that could not be opened (a box)
// from an empty one (none).
class CCountingMessageBox : public IMessageBox {
public:
  explicit CCountingMessageBox(IMessageBox& inner) : m_inner(inner) {}
  int Show(const MessageBoxRequest& request) override
  {
    ++m_shown;
    return m_inner.Show(request);
  }
  int Shown() const { return m_shown; }

private:
  IMessageBox& m_inner;
  int m_shown = 0;
};

}  // namespace

std::optional<TemplateFormat> ParseTemplateFormat(const std::string& name)
{
  for (const FormatRow& row : kFormats)
    if (Lower(name) == row.option)
      return row.format;
  return std::nullopt;
}

const char* TemplateFormatName(TemplateFormat format)
{
  return RowOf(format).name;
}

std::optional<TemplateFormat> GuessTemplateFormat(const std::string& fileText,
                                                  const std::string& path)
{
  std::vector<TemplateFormat> named = ModifierFormats(fileText);
  // "plain" only drops markup, which any format may want for a field.
  if (named.size() > 1)
    std::erase(named, TemplateFormat::Text);
  if (named.size() == 1)
    return named.front();
  const std::string name = Lower(FileNameOf(path));
  for (const auto& [hint, format] : kNameHints)
    if (name.find(hint) != std::string::npos)
      return format;
  return std::nullopt;
}

std::vector<TemplateFinding> CheckTemplate(const CTemplateParts& parts, TemplateFormat format)
{
  return CTemplateCheckRun(parts, format).Run();
}

std::string TemplateCheckReport(const std::string& path, TemplateFormat format,
                                const std::vector<TemplateFinding>& findings)
{
  if (findings.empty())
    return LoadResString(IDS_CHECK_NO_PROBLEMS);
  std::string report =
      FillIn(LoadResString(IDS_CHECK_HEADER),
             {FileNameOf(path), TemplateFormatName(format), std::to_string(findings.size())});
  for (const TemplateFinding& finding : findings) {
    report += '\n';
    if (finding.record.empty())
      report += FormatOneString(LoadResString(IDS_CHECK_FINDING_TEMPLATE), finding.what);
    else if (finding.field.empty())
      report += FillIn(LoadResString(IDS_CHECK_FINDING_FIELDS), {finding.record, finding.what});
    else
      report += FillIn(LoadResString(IDS_CHECK_FINDING_FIELD),
                       {finding.record, finding.field, finding.what});
  }
  return report;
}

TemplateCheckOutcome RunTemplateCheck(const std::string& path, std::optional<TemplateFormat> format,
                                      IMessageBox& messages, std::string& report)
{
  CCountingMessageBox counted(messages);
  std::string text;
  if (!ReadTextFile(text, path, counted)) {
    if (counted.Shown() > 0)
      return TemplateCheckOutcome::Unreadable;
    ShowError(messages, LoadResString(IDS_TEMPLATE_FAULTY));
    return TemplateCheckOutcome::Faulty;
  }
  const CTemplateParts parts = SplitTemplate(text);
  if (parts.m_strTemplate.empty()) {
    ShowError(messages, LoadResString(IDS_TEMPLATE_FAULTY));
    return TemplateCheckOutcome::Faulty;
  }
  if (!format)
    format = GuessTemplateFormat(text, path);
  if (!format) {
    ShowError(messages, FormatOneString(LoadResString(IDS_CHECK_FORMAT_UNKNOWN), FileNameOf(path)));
    return TemplateCheckOutcome::FormatUnknown;
  }
  const std::vector<TemplateFinding> findings = CheckTemplate(parts, *format);
  report = TemplateCheckReport(path, *format, findings);
  return findings.empty() ? TemplateCheckOutcome::Clean : TemplateCheckOutcome::Findings;
}
