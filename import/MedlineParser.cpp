#include "import/ImportTools.h"

#include "import/DoiLink.h"
#include "import/LineFeeds.h"
#include "import/MedlineRecords.h"
#include "import/TextSearch.h"
#include "import/WrappedValue.h"

#include "record/ArticleRecord.h"
#include "record/AsciiCase.h"

#include <algorithm>
#include <array>
#include <bit>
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
constexpr std::string_view kPmidLine = "PMID- ";

struct LanguageRow {
  std::string_view code;
  std::string_view name;
};

constexpr LanguageRow kLanguages[] = {
    {"eng", "English"}, {"ger", "German"}, {"chi", "Chinese"},
    {"dut", "Dutch"},   {"fre", "French"}, {"spa", "Spanish"},
};

// Whether no name holds a code that comes after its own: a field that is
// just one code then ends up as that code's name.
constexpr bool NamesHoldNoLaterCode()
{
  for (std::size_t i = 0; i < std::size(kLanguages); ++i)
    for (std::size_t j = i + 1; j < std::size(kLanguages); ++j)
      for (std::size_t at = 0; at + 3 <= kLanguages[i].name.size(); ++at)
        if (EqualAsciiNoCase(kLanguages[i].name.substr(at, 3), kLanguages[j].code))
          return false;
  return true;
}

// Each code's first occurrence, code after code, becomes the language's name.
void NameLanguages(std::string& languages)
{
  // Most records name one language: no search is needed for them.
  static_assert(NamesHoldNoLaterCode());
  for (const LanguageRow& language : kLanguages) {
    if (EqualAsciiNoCase(languages, language.code)) {
      languages = language.name;
      return;
    }
  }
  for (const LanguageRow& language : kLanguages) {
    const std::size_t at = FindNoCase(languages, language.code);
    if (at != std::string::npos)
      languages.replace(at, language.code.size(), language.name);
  }
}

// Up to the first eight bytes of a text as one number, the first byte
// lowest, zero where the text is shorter: a marker is then compared with the
// start of a line in one step. Markers hold no zero byte, so a line shorter
// than a marker never matches it.
constexpr std::uint64_t Head(std::string_view text)
{
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < text.size() && i < 8; ++i)
    head |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return head;
}

std::uint64_t LineHead(std::string_view line)
{
  if (line.size() < 8 || std::endian::native != std::endian::little)
    return Head(line);
  std::uint64_t head;
  std::memcpy(&head, line.data(), sizeof head);
  return head;
}

struct MarkerKey {
  std::uint64_t head;
  std::uint64_t mask;
};

constexpr MarkerKey KeyOf(std::string_view marker)
{
  return {Head(marker),
          marker.size() >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * marker.size())) - 1};
}

constexpr bool Matches(std::uint64_t head, MarkerKey key)
{
  return (head & key.mask) == key.head;
}

constexpr MarkerKey kContinuationKey = KeyOf("      ");
constexpr MarkerKey kPmidKey = KeyOf(kPmidLine);

constexpr std::array<MarkerKey, kTags.size()> MakeTagKeys()
{
  std::array<MarkerKey, kTags.size()> keys{};
  for (std::size_t i = 0; i < kTags.size(); ++i)
    keys[i] = KeyOf(kTags[i].marker);
  return keys;
}

constexpr std::array<MarkerKey, kTags.size()> kTagKeys = MakeTagKeys();

// For each first byte, the tags whose marker starts with it: two at most.
constexpr std::array<std::array<std::uint8_t, 2>, 256> MakeCandidates()
{
  std::array<std::array<std::uint8_t, 2>, 256> table{};
  for (auto& entry : table)
    entry = {kNoTag, kNoTag};
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    auto& entry = table[static_cast<unsigned char>(kTags[i].marker.front())];
    entry[entry[0] == kNoTag ? 0 : 1] = static_cast<std::uint8_t>(i);
  }
  return table;
}

constexpr std::array<std::array<std::uint8_t, 2>, 256> kCandidates = MakeCandidates();

// Whether a line that starts with `head` may tell the PMID or the DOI
// ("PMI..." or "?ID..."): the first bytes spare most lines the call, which
// looks at the line itself.
bool MayIdentify(std::uint64_t head)
{
  constexpr MarkerKey kPmi = KeyOf("PMI");
  constexpr MarkerKey kId = KeyOf("ID");
  return Matches(head, kPmi) || Matches(head >> 8, kId);
}

// The keys of the candidates; where a candidate is missing, a key that no
// line head matches (its first byte lies outside its mask).
constexpr std::array<std::array<MarkerKey, 2>, 256> kCandidateKeys = [] {
  std::array<std::array<MarkerKey, 2>, 256> keys{};
  for (std::size_t c = 0; c < keys.size(); ++c)
    for (std::size_t i = 0; i < 2; ++i)
      keys[c][i] =
          kCandidates[c][i] == kNoTag ? MarkerKey{0x100, 0xFF} : kTagKeys[kCandidates[c][i]];
  return keys;
}();

// Both candidates are compared, without a branch on the first.
std::size_t MatchTag(std::uint64_t head)
{
  const std::size_t lead = head & 0xFF;
  const bool first = Matches(head, kCandidateKeys[lead][0]);
  const bool second = Matches(head, kCandidateKeys[lead][1]);
  return first ? kCandidates[lead][0] : second ? kCandidates[lead][1] : kNoTag;
}

// For each first byte of a line, the second bytes from 0x40 to 0x7F (bit
// b for 0x40 + b) that start a tag's marker, the PMID line or a line the
// identifiers read. A line that starts otherwise changes nothing while no
// value is open.
constexpr std::array<std::uint64_t, 256> kLeads = [] {
  std::array<std::uint64_t, 256> leads{};
  const auto add = [&](std::string_view start) {
    const auto second = static_cast<unsigned char>(start[1]);
    if (second < 0x40 || second > 0x7F)
      throw "every lead's second byte lies between 0x40 and 0x7F";
    leads[static_cast<unsigned char>(start[0])] |= std::uint64_t{1} << (second - 0x40);
  };
  for (const TagRow& row : kTags)
    add(row.marker);
  add(kPmidLine);
  for (const std::string_view lead : CMedlineIdentifiers::kLineLeads)
    add(lead);
  return leads;
}();

// Whether the line at `start` may start a value, the PMID or an identifier:
// one look-up for its first two bytes.
bool MayMatter(std::string_view text, std::size_t start)
{
  const unsigned second = static_cast<unsigned char>(text[start + 1]) - 0x40U;
  return second < 64 && (kLeads[static_cast<unsigned char>(text[start])] >> second & 1) != 0;
}

// Tags that share a field share its separators: each tag's slot is the
// first tag of its field.
constexpr std::array<std::size_t, kTags.size()> kSlots = [] {
  std::array<std::size_t, kTags.size()> slots{};
  for (std::size_t i = 0; i < kTags.size(); ++i)
    while (kTags[slots[i]].field != kTags[i].field)
      ++slots[i];
  return slots;
}();

// Collects each tag's fields, joining repeated fields by the separator. A
// value on one line goes straight into its field. A value that goes on over
// more lines is put together in a buffer first, so that its field grows once
// for it; a long one gets room for the rest of the text, which it cannot
// outgrow, and becomes its field's string when the field holds nothing else:
// it then lives once in memory, not once per doubling of its string.
class CFieldCollector {
public:
  // `buffer` may hold what a collector of an earlier record left in it.
  CFieldCollector(CArticleRecord& record, const std::string& separator, std::string_view text,
                  CMedlineIdentifiers& identifiers, std::string& buffer)
      : m_record(record), m_separator(separator), m_text(text), m_identifiers(identifiers),
        m_buffer(buffer)
  {
  }

  // The line from `start` to `end` in the text; `head` its first bytes.
  // Returns where the lines it took end: `end`, or the end of the
  // continuation lines of its value.
  std::size_t Line(std::size_t start, std::size_t end, std::uint64_t head)
  {
    if (MayIdentify(head))
      m_identifiers.Line(m_text.substr(start, end - start));
    const std::size_t tag = MatchTag(head);
    if (tag == kNoTag)
      return end;
    const std::size_t from = start + kTags[tag].marker.size();
    if (end < m_text.size() && Matches(LineHead(m_text.substr(end + 1)), kContinuationKey))
      return Wrapped(tag, from);
    Add(tag, m_text.data() + from, end - from);
    return end;
  }

private:
  // The text a value is copied in at a time before its room is looked at.
  static constexpr std::size_t kChunk = 8192;
  static constexpr std::size_t kRepeatedRoom = 256;

  // Reads the value from `from` on over its continuation lines into the
  // field of `tag`; returns where its lines end.
  std::size_t Wrapped(std::size_t tag, std::size_t from)
  {
    std::size_t size = 0;
    std::size_t at = from;
    // Whether the buffer has room for the rest of the text: a value that
    // goes on past its first piece of text.
    bool ownRoom = false;
    for (;;) {
      const std::size_t limit = at + std::min(kChunk, m_text.size() - at);
      if (!ownRoom && at != from) {
        m_buffer.reserve(size + (m_text.size() - at) + kWrappedCopySlack);
        ownRoom = true;
      }
      const WrappedCopy copy = CopyInto(m_buffer, size, at, limit);
      at = copy.textEnd;
      size = copy.size;
      if (copy.complete)
        break;
    }
    const std::size_t slot = kSlots[tag];
    if (!ownRoom || m_seen[slot]) {
      Add(tag, m_buffer.data(), size);
    } else {
      // The field's first value: the buffer becomes its string.
      std::string& field = m_record.*kTags[tag].field;
      m_seen[slot] = true;
      if (ClosesWithPeriod(tag, m_buffer.data(), size))
        m_buffer.pop_back();
      field.swap(m_buffer);
      // Room the value left unused was never touched; it goes back.
      if (field.capacity() - field.size() > field.size())
        field.shrink_to_fit();
    }
    // The room for the rest of the text is not kept for the next values.
    if (ownRoom)
      std::string().swap(m_buffer);
    return at;
  }

  // Copies the value on from `at` up to `limit` into `buffer`, after its
  // first `size` bytes there; the buffer then holds the value so far.
  WrappedCopy CopyInto(std::string& buffer, std::size_t size, std::size_t at, std::size_t limit)
  {
    const std::size_t room = size + (limit - at) + kWrappedCopySlack;
    WrappedCopy copy{};
#if defined(__cpp_lib_string_resize_and_overwrite)
    // The room is written before it is read: it need not be filled first.
    buffer.resize_and_overwrite(room, [&](char* data, std::size_t) {
      copy = CopyWrappedValue(m_text, at, limit, data, size);
      return copy.size;
    });
#else
    buffer.resize(room);
    copy = CopyWrappedValue(m_text, at, limit, buffer.data(), size);
    buffer.resize(copy.size);
#endif
    return copy;
  }

  // The note is the abstract without the period that closes it.
  static bool ClosesWithPeriod(std::size_t tag, const char* value, std::size_t size)
  {
    return kTags[tag].field == &CArticleRecord::m_strNote && size > 0 && value[size - 1] == '.';
  }

  // Appends the value of `size` bytes at `value` to the field of `tag`.
  void Add(std::size_t tag, const char* value, std::size_t size)
  {
    std::string& field = m_record.*kTags[tag].field;
    const std::size_t slot = kSlots[tag];
    if (ClosesWithPeriod(tag, value, size))
      --size;
    std::size_t room = field.size() + size;
    // A tag that repeats (the authors) starts with room for several values
    // rather than growing through the smallest sizes.
    if (m_seen[slot])
      room = std::max(room + m_separator.size(), kRepeatedRoom);
    if (room > field.capacity())
      field.reserve(room);
    if (m_seen[slot])
      field += m_separator;
    m_seen[slot] = true;
    field.append(value, size);
  }

  CArticleRecord& m_record;
  const std::string& m_separator;
  std::string_view m_text;
  CMedlineIdentifiers& m_identifiers;
  std::string& m_buffer;
  std::array<bool, kTags.size()> m_seen{};
};

// Reads the lines from `from` on into `record`; with `oneOfMany` it stops
// before a "PMID- " line once the record has one, as SplitMedlineRecords
// cuts a file. Returns where it stopped.
std::size_t ReadLines(const CImportTools& tools, std::string_view text, std::size_t from,
                      CArticleRecord& record, const std::string& separator,
                      CMedlineIdentifiers& identifiers, std::string& buffer, bool oneOfMany)
{
  for (const RecordField& field : kRecordFields)
    (record.*field.member).clear();
  CLineFeeds feeds(text);
  CFieldCollector collector(record, separator, text, identifiers, buffer);
  bool hasPmidLine = false;
  std::size_t pos = from;
  while (pos < text.size()) {
    // Markers hold no line feed: the first bytes of the text from here tell
    // whether the line starts with one, however short the line is.
    const std::uint64_t head = LineHead(text.substr(pos));
    if (Matches(head, kPmidKey)) {
      if (hasPmidLine && oneOfMany)
        break;
      hasPmidLine = true;
    }
    // The last line counts without a final line feed.
    const std::size_t eol = feeds.Next(pos);
    pos = collector.Line(pos, eol, head) + 1;
    // Most lines are of tags the record does not use: they cost only the
    // look for their end.
    pos = feeds.SkipLines(pos, [&](std::size_t start) { return !MayMatter(text, start); });
  }

  if (record.m_strYear.size() > 4)
    record.m_strYear.resize(4);
  tools.MakeCiteKey(record.m_strCiteKey, record.m_strAuthors, record.m_strYear, ",");
  NameLanguages(record.m_strLanguage);
  if (record.m_strTitle.size() > 1 && record.m_strTitle.back() == '.')
    record.m_strTitle.pop_back();
  // Exported records carry no URL line; their DOI gives the link instead.
  if (record.m_strURL.empty())
    SetDoiLink(record.m_strURL, identifiers.Doi());
  return std::min(pos, text.size());
}

}  // namespace

std::size_t ReadMedlineRecordAt(const CImportTools& tools, std::string_view text, std::size_t from,
                                CArticleRecord& record, const std::string& separator,
                                CMedlineIdentifiers& identifiers, std::string& buffer)
{
  return ReadLines(tools, text, from, record, separator, identifiers, buffer, true);
}

void CImportTools::ParseMedline(const std::string& text, CArticleRecord& record,
                                const std::string& separator) const
{
  CMedlineIdentifiers identifiers;
  std::string buffer;
  ReadLines(*this, text, 0, record, separator, identifiers, buffer, false);
}
