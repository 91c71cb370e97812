#include "import/ImportTools.h"

#include "import/DoiLink.h"
#include "import/XmlText.h"
#include "record/ArticleRecord.h"
#include "settings/ImportSchema.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

const char kCiteKeySeparator[] = ",";
const std::size_t kYearLength = 4;

struct MarkerRow {
  std::string CArticleRecord::*field;
  std::string CImportSchema::*start;
  std::string CImportSchema::*end;
};

// The fields cut out of the document, in the order in which they are cut.
const MarkerRow kMarkerRows[] = {
    {&CArticleRecord::m_strAuthors, &CImportSchema::m_strStartAuthor,
     &CImportSchema::m_strEndAuthor},
    {&CArticleRecord::m_strIssue, &CImportSchema::m_strStartIssue, &CImportSchema::m_strEndIssue},
    {&CArticleRecord::m_strJournal, &CImportSchema::m_strStartJournal,
     &CImportSchema::m_strEndJournal},
    {&CArticleRecord::m_strLanguage, &CImportSchema::m_strStartLanguage,
     &CImportSchema::m_strEndLanguage},
    {&CArticleRecord::m_strNote, &CImportSchema::m_strStartNote, &CImportSchema::m_strEndNote},
    {&CArticleRecord::m_strPages, &CImportSchema::m_strStartPages, &CImportSchema::m_strEndPages},
    {&CArticleRecord::m_strTitle, &CImportSchema::m_strStartTitle, &CImportSchema::m_strEndTitle},
    {&CArticleRecord::m_strURL, &CImportSchema::m_strStartURL, &CImportSchema::m_strEndURL},
    {&CArticleRecord::m_strVolume, &CImportSchema::m_strStartVolume,
     &CImportSchema::m_strEndVolume},
    {&CArticleRecord::m_strYear, &CImportSchema::m_strStartYear, &CImportSchema::m_strEndYear},
};

// A marker with its first bytes and the eight from byte 8 (or its last eight)
// held as words, so that most places where it does not stand are told apart
// by two comparisons.
class CMarker {
public:
  explicit CMarker(std::string_view text) : m_text(text)
  {
    if (text.size() >= 8) {
      std::memcpy(&m_head, text.data(), 8);
      m_secondAt = std::min<std::size_t>(8, text.size() - 8);
      std::memcpy(&m_second, text.data() + m_secondAt, 8);
    }
  }

  std::size_t Size() const { return m_text.size(); }
  char Lead() const { return m_text.front(); }

  bool StandsAt(std::string_view document, std::size_t at) const
  {
    if (m_text.size() > document.size() - at)
      return false;
    const char* place = document.data() + at;
    if (m_text.size() >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, place, 8);
      if (word != m_head)
        return false;
      std::memcpy(&word, place + m_secondAt, 8);
      if (word != m_second)
        return false;
    }
    return std::memcmp(place, m_text.data(), m_text.size()) == 0;
  }

private:
  std::string_view m_text;
  std::uint64_t m_head = 0;
  std::uint64_t m_second = 0;
  std::size_t m_secondAt = 0;
};

// One field being cut out: every value between its start marker and the
// next end marker after it, each with its character references decoded,
// joined by the separator. After a value the search for the next start goes
// on from the end marker, which stays in play: a start may begin inside it.
struct FieldCut {
  CMarker start;
  CMarker end;
  std::string* value;
  bool inside = false;   // a start was found, its end not yet
  std::size_t from = 0;  // where the marker looked for may begin
  std::size_t valueStart = 0;
  bool first = true;
};

// Offers the place `at` to a field: first as its end (a value is complete),
// then as its start.
void OfferPlace(FieldCut& cut, std::string_view document, std::size_t at,
                const std::string& separator)
{
  if (cut.inside && at >= cut.from && cut.end.StandsAt(document, at)) {
    if (!cut.first)
      *cut.value += separator;
    cut.first = false;
    AppendDecodedXml(*cut.value, document.substr(cut.valueStart, at - cut.valueStart));
    cut.inside = false;
    cut.from = at;
  }
  if (!cut.inside && at >= cut.from && cut.start.StandsAt(document, at)) {
    cut.inside = true;
    cut.valueStart = at + cut.start.Size();
    cut.from = cut.valueStart;
  }
}

// Cuts all fields in one pass over the document, visiting only the places
// where a marker can begin: memchr leads from one to the next when all
// markers begin with the same byte (as the tags of a DocSum do).
void CutFields(std::string_view document, std::vector<FieldCut>& cuts, const std::string& separator)
{
  if (cuts.empty() || document.empty())
    return;
  std::array<bool, 256> leads{};
  std::size_t leadCount = 0;
  char lead = 0;
  for (const FieldCut& cut : cuts) {
    for (const char c : {cut.start.Lead(), cut.end.Lead()}) {
      bool& known = leads[static_cast<unsigned char>(c)];
      leadCount += known ? 0 : 1;
      known = true;
      lead = c;
    }
  }
  const char* const data = document.data();
  const std::size_t size = document.size();
  for (std::size_t at = 0; at < size; ++at) {
    if (leadCount == 1) {
      const void* found = std::memchr(data + at, lead, size - at);
      if (found == nullptr)
        return;
      at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    } else if (!leads[static_cast<unsigned char>(data[at])]) {
      continue;
    }
    for (FieldCut& cut : cuts)
      OfferPlace(cut, document, at, separator);
  }
}

}  // namespace

void CImportTools::ParseSummary(const std::string& document, CArticleRecord& record,
                                CImportSchema schema, const std::string& separator) const
{
  std::vector<FieldCut> cuts;
  cuts.reserve(std::size(kMarkerRows));
  for (const MarkerRow& row : kMarkerRows) {
    std::string& value = record.*row.field;
    value.clear();
    const std::string& start = schema.*row.start;
    const std::string& end = schema.*row.end;
    if (!start.empty() && !end.empty())
      cuts.push_back({CMarker(start), CMarker(end), &value});
  }
  CutFields(document, cuts, separator);
  record.m_strYear = record.m_strYear.substr(0, kYearLength);
  record.m_strCiteKey = MakeCiteKey(record.m_strAuthors, record.m_strYear, kCiteKeySeparator);
  record.m_strURL = DoiLink(record.m_strURL);
  if (record.m_strTitle.size() > 1 && record.m_strTitle.back() == '.') {
    record.m_strTitle.pop_back();
  }
}
