#include "import/MedlineRecords.h"

namespace {

constexpr std::string_view kPmidMarker = "PMID- ";
constexpr std::string_view kDoiMark = "[doi]";

// Calls `visit` with each line of `text`, without its line feed; stops when
// `visit` returns true.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit)
{
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos)
      eol = text.size();
    if (visit(text.substr(pos, eol - pos), pos))
      return;
    pos = eol + 1;
  }
}

std::string_view TrimBlanks(std::string_view value)
{
  const std::size_t first = value.find_first_not_of(" \t\r");
  if (first == std::string_view::npos)
    return {};
  return value.substr(first, value.find_last_not_of(" \t\r") - first + 1);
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

// The DOI of a `tag` line marked "[doi]"; "" for any other line.
std::string DoiOf(std::string_view line, std::string_view tag)
{
  std::string_view value;
  if (!TagValue(line, tag, value) || value.size() <= kDoiMark.size() ||
      value.substr(value.size() - kDoiMark.size()) != kDoiMark)
    return {};
  return std::string(TrimBlanks(value.substr(0, value.size() - kDoiMark.size())));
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

void CMedlineDoiFinder::Line(std::string_view line)
{
  if (!m_aid.empty() || line.empty())
    return;
  if (line[0] == 'A')
    m_aid = DoiOf(line, "AID");
  else if (line[0] == 'L' && m_lid.empty())
    m_lid = DoiOf(line, "LID");
}

std::string MedlineDoi(std::string_view record)
{
  CMedlineDoiFinder finder;
  ForEachLine(record, [&](std::string_view line, std::size_t) {
    finder.Line(line);
    return finder.Found();
  });
  return finder.Doi();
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
