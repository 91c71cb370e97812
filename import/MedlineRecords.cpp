#include "import/MedlineRecords.h"

#include "import/LineFeeds.h"

namespace {

constexpr std::string_view kPmidMarker = "PMID- ";
constexpr std::string_view kDoiMark = "[doi]";

// Calls `visit` with each line of `text`, without its line feed; stops when
// `visit` returns true.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit)
{
  CLineFeeds feeds(text);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t eol = feeds.Next(pos);
    if (visit(text.substr(pos, eol - pos), pos))
      return;
    pos = eol + 1;
  }
}

constexpr bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r';
}

// Without the blanks, tabs and carriage returns around it.
std::string_view TrimBlanks(std::string_view value)
{
  while (!value.empty() && IsBlank(value.front()))
    value.remove_prefix(1);
  while (!value.empty() && IsBlank(value.back()))
    value.remove_suffix(1);
  return value;
}

// The value of a tag line ("AID - value"): what follows the dash, or
// nothing when `line` is not of `tag`.
bool TagValue(std::string_view line, std::string_view tag, std::string_view& value)
{
  if (line.substr(0, tag.size()) != tag)
    return false;
  const std::string_view rest = line.substr(tag.size());
  const std::size_t dash = rest.find_first_not_of(' ');
  if (dash == std::string_view::npos || rest.substr(dash, 2) != "- ")
    return false;
  value = TrimBlanks(rest.substr(dash + 2));
  return true;
}

// The DOI of a tag line marked "[doi]" ("AID - 10.1/x [doi]"), or "".
std::string_view DoiOfLine(std::string_view line, std::string_view tag)
{
  std::string_view value;
  if (!TagValue(line, tag, value) || value.size() <= kDoiMark.size() ||
      value.substr(value.size() - kDoiMark.size()) != kDoiMark)
    return {};
  return TrimBlanks(value.substr(0, value.size() - kDoiMark.size()));
}

}  // namespace

std::vector<std::string_view> SplitMedlineRecords(std::string_view text)
{
  std::vector<std::size_t> starts{0};
  ForEachLine(text, [&](std::string_view line, std::size_t at) {
    if (at != 0 && line.substr(0, kPmidMarker.size()) == kPmidMarker)
      starts.push_back(at);
    return false;
  });
  // Text before the first record's PMID line belongs to that record.
  if (starts.size() > 1 && text.substr(0, kPmidMarker.size()) != kPmidMarker)
    starts.erase(starts.begin() + 1);

  std::vector<std::string_view> records;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    records.push_back(text.substr(starts[i], end - starts[i]));
  }
  return records;
}

void CMedlineIdentifiers::Read(std::string_view line)
{
  switch (line.front()) {
  case 'P':
    if (!m_pmidSeen && line.substr(0, kPmidMarker.size()) == kPmidMarker) {
      m_pmid = TrimBlanks(line.substr(kPmidMarker.size()));
      m_pmidSeen = true;
    }
    break;
  case 'A':
    if (m_aidDoi.empty())
      m_aidDoi = DoiOfLine(line, "AID");
    break;
  case 'L':
    if (m_lidDoi.empty())
      m_lidDoi = DoiOfLine(line, "LID");
    break;
  default:
    break;
  }
}

std::string MedlineDoi(std::string_view record)
{
  CMedlineIdentifiers identifiers;
  ForEachLine(record, [&](std::string_view line, std::size_t) {
    identifiers.Line(line);
    return false;
  });
  return std::string(identifiers.Doi());
}

std::string MedlinePmid(std::string_view record)
{
  std::string pmid;
  ForEachLine(record, [&](std::string_view line, std::size_t) {
    if (line.substr(0, kPmidMarker.size()) != kPmidMarker)
      return false;
    pmid = std::string(TrimBlanks(line.substr(kPmidMarker.size())));
    return true;
  });
  return pmid;
}
