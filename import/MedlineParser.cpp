#include "import/ImportTools.h"

#include "import/DoiLink.h"
#include "import/MedlineRecords.h"

#include "record/ArticleRecord.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

struct TagRow {
  std::string_view marker;
  std::string CArticleRecord::*field;
};

// The tags a record is read from. A field begins on a line that starts with
// its marker and goes on in the following lines that start with six blanks.
// Group authors (CN) join the persons (AU) in the order the file gives.
constexpr std::array<TagRow, 11> kTags{{
    {"AU  - ", &CArticleRecord::m_strAuthors},
    {"CN  - ", &CArticleRecord::m_strAuthors},
    {"IP  - ", &CArticleRecord::m_strIssue},
    {"TA  - ", &CArticleRecord::m_strJournal},
    {"LA  - ", &CArticleRecord::m_strLanguage},
    {"AB  - ", &CArticleRecord::m_strNote},
    {"PG  - ", &CArticleRecord::m_strPages},
    {"TI  - ", &CArticleRecord::m_strTitle},
    {"URL", &CArticleRecord::m_strURL},
    {"VI  - ", &CArticleRecord::m_strVolume},
    {"DP  - ", &CArticleRecord::m_strYear},
}};

constexpr std::size_t kNoTag = kTags.size();
constexpr std::string_view kContinuation = "      ";

struct LanguageRow {
  const char* code;
  const char* name;
};

constexpr LanguageRow kLanguages[] = {
    {"eng", "English"}, {"ger", "German"}, {"chi", "Chinese"},
    {"dut", "Dutch"},   {"fre", "French"}, {"spa", "Spanish"},
};

// Whether `text` starts with `prefix`, compared in one piece.
template <std::size_t N>
bool StartsWith(std::string_view text, const char (&prefix)[N])
{
  return text.size() >= N - 1 && std::memcmp(text.data(), prefix, N - 1) == 0;
}

bool IsContinuation(std::string_view line)
{
  return StartsWith(line, "      ");
}

// The markers other than "URL" are two capital letters and "  - ": a line
// with the "  - " is told apart by its first two bytes, looked up in a
// table of all pairs of capitals.
constexpr std::size_t kUrlTag = 8;
static_assert(kTags[kUrlTag].marker == "URL");

constexpr std::size_t kLetters = 26;

constexpr std::array<std::uint8_t, kLetters* kLetters> kTagOfLetters = [] {
  std::array<std::uint8_t, kLetters * kLetters> tags{};
  for (std::uint8_t& tag : tags)
    tag = static_cast<std::uint8_t>(kNoTag);
  for (std::size_t i = 0; i < kTags.size(); ++i)
    if (i != kUrlTag)
      tags[static_cast<std::size_t>(kTags[i].marker[0] - 'A') * kLetters +
           static_cast<std::size_t>(kTags[i].marker[1] - 'A')] = static_cast<std::uint8_t>(i);
  return tags;
}();

std::size_t MatchTag(std::string_view line)
{
  if (line.size() >= 6 && std::memcmp(line.data() + 2, "  - ", 4) == 0) {
    const auto first = static_cast<std::size_t>(static_cast<unsigned char>(line[0]) - 'A');
    const auto second = static_cast<std::size_t>(static_cast<unsigned char>(line[1]) - 'A');
    return first < kLetters && second < kLetters ? kTagOfLetters[first * kLetters + second]
                                                 : kNoTag;
  }
  return StartsWith(line, "URL") ? kUrlTag : kNoTag;
}

// Collects each tag's fields, joining repeated fields by the separator.
class CFieldCollector {
public:
  CFieldCollector(CArticleRecord& record, const std::string& separator, std::string_view text)
      : m_record(record), m_separator(separator), m_text(text)
  {
  }

  // The line that begins at `start` in the text.
  void Line(std::size_t start, std::size_t end)
  {
    const std::string_view line = m_text.substr(start, end - start);
    m_doi.Line(line);
    if (m_current != kNoTag && IsContinuation(line)) {
      // The line break, the blanks around it and the indent become one blank.
      const std::size_t kept = m_value.find_last_not_of(' ');
      m_value.resize(kept == std::string::npos ? 0 : kept + 1);
      // A long value about to outgrow its room gets room for the rest of
      // the text at once: it then lives once in memory, not once per
      // doubling of its string. Pages never written are never taken from
      // the system, and Finish() gives back what a shorter value leaves.
      if (m_value.size() + line.size() > m_value.capacity() && m_value.capacity() >= kSmallValue)
        m_value.reserve(m_value.size() + (m_text.size() - start));
      m_value += ' ';
      m_value += line.substr(kContinuation.size());
      return;
    }
    Finish();
    m_current = MatchTag(line);
    if (m_current != kNoTag)
      m_value.assign(line.substr(kTags[m_current].marker.size()));
  }

  // The DOI of the lines so far.
  std::string Doi() const { return m_doi.Doi(); }

  void Finish()
  {
    if (m_current == kNoTag)
      return;
    const TagRow& row = kTags[m_current];
    // The note is the abstract without the period that closes it.
    if (row.field == &CArticleRecord::m_strNote && !m_value.empty() && m_value.back() == '.')
      m_value.pop_back();
    // Tags that share a field share its separators.
    std::size_t slot = 0;
    while (kTags[slot].field != row.field)
      ++slot;
    std::string& field = m_record.*row.field;
    if (m_value.capacity() > 2 * m_value.size() + kSmallValue)
      m_value.shrink_to_fit();
    if (!m_seen[slot] && field.empty()) {
      field.swap(m_value);  // no copy of a long value
    } else {
      if (m_seen[slot])
        field += m_separator;
      field += m_value;
    }
    m_seen[slot] = true;
    m_current = kNoTag;
  }

private:
  static constexpr std::size_t kSmallValue = 4096;

  CArticleRecord& m_record;
  const std::string& m_separator;
  std::string_view m_text;
  std::array<bool, kTags.size()> m_seen{};
  std::size_t m_current = kNoTag;
  std::string m_value;
  CMedlineDoiFinder m_doi;
};

}  // namespace

void CImportTools::ParseMedline(const std::string& text, CArticleRecord& record,
                                const std::string& separator) const
{
  record = CArticleRecord();
  const std::string_view all(text);
  CFieldCollector collector(record, separator, all);
  std::size_t pos = 0;
  while (pos < all.size()) {
    const auto* found =
        static_cast<const char*>(std::memchr(all.data() + pos, '\n', all.size() - pos));
    // The last line counts without a final line feed.
    const std::size_t eol =
        found == nullptr ? all.size() : static_cast<std::size_t>(found - all.data());
    collector.Line(pos, eol);
    pos = eol + 1;
  }
  collector.Finish();
  const std::string doi = collector.Doi();

  record.m_strYear = record.m_strYear.substr(0, 4);
  record.m_strCiteKey = MakeCiteKey(record.m_strAuthors, record.m_strYear, ",");
  for (const LanguageRow& language : kLanguages)
    record.m_strLanguage = ReplaceNoCase(record.m_strLanguage, language.code, language.name);
  if (record.m_strTitle.size() > 1 && record.m_strTitle.back() == '.')
    record.m_strTitle.pop_back();
  // Exported records carry no URL line; their DOI gives the link instead.
  if (record.m_strURL.empty())
    record.m_strURL = DoiLink(doi);
}
