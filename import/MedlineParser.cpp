#include "import/ImportTools.h"

#include "import/DoiLink.h"
#include "import/LineFeeds.h"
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

// Whether `line` starts with `marker`. The markers have six bytes or three:
// lengths known here let the compiler compare in place.
bool HasMarker(std::string_view line, std::string_view marker)
{
  if (marker.size() == kContinuation.size())
    return line.size() >= 6 && std::memcmp(line.data(), marker.data(), 6) == 0;
  return line.size() >= 3 && marker.size() == 3 && std::memcmp(line.data(), marker.data(), 3) == 0;
}

bool IsContinuation(std::string_view line)
{
  return HasMarker(line, kContinuation);
}

// For each first byte, the tags whose marker starts with it: two at most.
struct TagCandidates {
  std::array<std::uint8_t, 2> tags;
};

constexpr std::array<TagCandidates, 256> MakeCandidates()
{
  std::array<TagCandidates, 256> table{};
  for (TagCandidates& entry : table)
    entry.tags = {kNoTag, kNoTag};
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    TagCandidates& entry = table[static_cast<unsigned char>(kTags[i].marker.front())];
    entry.tags[entry.tags[0] == kNoTag ? 0 : 1] = static_cast<std::uint8_t>(i);
  }
  return table;
}

constexpr std::array<TagCandidates, 256> kCandidates = MakeCandidates();

std::size_t MatchTag(std::string_view line)
{
  if (line.empty())
    return kNoTag;
  for (const std::uint8_t tag : kCandidates[static_cast<unsigned char>(line.front())].tags)
    if (tag != kNoTag && HasMarker(line, kTags[tag].marker))
      return tag;
  return kNoTag;
}

// Collects each tag's fields, joining repeated fields by the separator. A
// value goes straight into its field, where the field's earlier values end.
class CFieldCollector {
public:
  CFieldCollector(CArticleRecord& record, const std::string& separator, std::string_view text,
                  CMedlineIdentifiers& identifiers)
      : m_record(record), m_separator(separator), m_text(text), m_identifiers(identifiers)
  {
  }

  // The line from `start` to `end` in the text.
  void Line(std::size_t start, std::size_t end)
  {
    const std::string_view line = m_text.substr(start, end - start);
    if (m_current != kNoTag && IsContinuation(line)) {
      std::string& field = m_record.*kTags[m_current].field;
      // The line break, the blanks around it and the indent become one blank.
      std::size_t kept = field.size();
      while (kept > m_valueStart && field[kept - 1] == ' ')
        --kept;
      field.resize(kept);
      // A long value about to outgrow its room gets room for the rest of the
      // text at once, which it cannot outgrow: a long abstract then lives
      // once in memory, not once per doubling of its string. The room it
      // leaves unused is never touched, and Finish gives it back.
      if (field.size() + line.size() > field.capacity() && field.capacity() >= kSmallValue) {
        field.reserve(field.size() + (m_text.size() - start));
        m_roomForRest = true;
      }
      field += ' ';
      field.append(line.substr(kContinuation.size()));
      return;
    }
    Finish();
    m_identifiers.Line(line);
    m_current = MatchTag(line);
    if (m_current == kNoTag)
      return;
    const TagRow& row = kTags[m_current];
    // Tags that share a field share its separators.
    std::size_t slot = 0;
    while (kTags[slot].field != row.field)
      ++slot;
    std::string& field = m_record.*row.field;
    if (m_seen[slot])
      field += m_separator;
    m_seen[slot] = true;
    m_valueStart = field.size();
    field.append(line.substr(row.marker.size()));
  }

  void Finish()
  {
    if (m_current == kNoTag)
      return;
    std::string& field = m_record.*kTags[m_current].field;
    // The note is the abstract without the period that closes it.
    if (kTags[m_current].field == &CArticleRecord::m_strNote && field.size() > m_valueStart &&
        field.back() == '.')
      field.pop_back();
    if (m_roomForRest && field.capacity() - field.size() > field.size())
      field.shrink_to_fit();
    m_roomForRest = false;
    m_current = kNoTag;
  }

private:
  static constexpr std::size_t kSmallValue = 4096;

  CArticleRecord& m_record;
  const std::string& m_separator;
  std::string_view m_text;
  CMedlineIdentifiers& m_identifiers;
  std::array<bool, kTags.size()> m_seen{};
  std::size_t m_current = kNoTag;
  std::size_t m_valueStart = 0;  // where the open value begins in its field
  bool m_roomForRest = false;    // the open value's field has room for the rest of the text
};

}  // namespace

void ReadMedlineRecord(const CImportTools& tools, std::string_view text, CArticleRecord& record,
                       const std::string& separator, CMedlineIdentifiers& identifiers)
{
  record = CArticleRecord();
  CFieldCollector collector(record, separator, text, identifiers);
  CLineFeeds feeds(text);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The last line counts without a final line feed.
    const std::size_t eol = feeds.Next(pos);
    collector.Line(pos, eol);
    pos = eol + 1;
  }
  collector.Finish();

  if (record.m_strYear.size() > 4)
    record.m_strYear.resize(4);
  record.m_strCiteKey = tools.MakeCiteKey(record.m_strAuthors, record.m_strYear, ",");
  for (const LanguageRow& language : kLanguages)
    record.m_strLanguage = tools.ReplaceNoCase(record.m_strLanguage, language.code, language.name);
  if (record.m_strTitle.size() > 1 && record.m_strTitle.back() == '.')
    record.m_strTitle.pop_back();
  // Exported records carry no URL line; their DOI gives the link instead.
  if (record.m_strURL.empty())
    record.m_strURL = DoiLink(identifiers.Doi());
}

void CImportTools::ParseMedline(const std::string& text, CArticleRecord& record,
                                const std::string& separator) const
{
  CMedlineIdentifiers identifiers;
  ReadMedlineRecord(*this, text, record, separator, identifiers);
}
