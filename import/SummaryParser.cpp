#include "import/ImportTools.h"

#include "import/DoiLink.h"
#include "import/SummaryFields.h"
#include "import/XmlText.h"
#include "record/ArticleRecord.h"
#include "record/ByteStops.h"
#include "settings/ImportSchema.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

const char kCiteKeySeparator[] = ",";
const std::size_t kYearLength = 4;

// The index of the lowest bit set in `bits` (not 0).
std::size_t LowestBit(std::uint32_t bits)
{
  return static_cast<std::size_t>(std::countr_zero(bits));
}

// The distinct markers of a schema. A marker is known by its first 16 bytes
// (all of it when shorter); the markers of each such length sit in a small
// hash table, so that a place in the document is looked up once per length
// rather than compared with every marker, and only a marker whose start
// matched is compared further.
class CMarkerSet {
public:
  static constexpr std::size_t kMost = 32;

  // The index of `marker` (not empty), added when new.
  std::size_t Add(std::string_view marker)
  {
    for (std::size_t i = 0; i < m_count; ++i)
      if (m_markers[i].text == marker)
        return i;
    const std::size_t index = m_count++;
    Marker& added = m_markers[index];
    added.text = marker;
    const std::size_t known = std::min<std::size_t>(marker.size(), kKnown);
    std::memcpy(added.head, marker.data(), known);
    if (marker.size() > kKnown)
      std::memcpy(added.tail, marker.data() + marker.size() - kKnown, kKnown);
    Table& table = TableOf(known);
    std::size_t slot = Slot(added.head[0], added.head[1]);
    while (table.slots[slot] != 0)
      slot = (slot + 1) % kSlots;
    table.slots[slot] = static_cast<std::uint8_t>(index + 1);
    return index;
  }

  // One bit per marker that stands at `at` in `document`.
  std::uint32_t StandingAt(std::string_view document, std::size_t at) const
  {
    const std::size_t left = document.size() - at;
    const char* const place = document.data() + at;
    std::uint32_t hits = 0;
    if (left < kKnown) {
      for (std::size_t i = 0; i < m_count; ++i) {
        const std::string_view text = m_markers[i].text;
        if (text.size() <= left && std::memcmp(place, text.data(), text.size()) == 0)
          hits |= std::uint32_t{1} << i;
      }
      return hits;
    }
    std::uint64_t words[2];
    std::memcpy(words, place, sizeof words);
    for (std::size_t t = 0; t < m_tableCount; ++t) {
      const Table& table = m_tables[t];
      const std::uint64_t first = words[0] & table.mask[0];
      const std::uint64_t second = words[1] & table.mask[1];
      for (std::size_t slot = Slot(first, second); table.slots[slot] != 0;
           slot = (slot + 1) % kSlots) {
        const std::size_t i = table.slots[slot] - 1u;
        const Marker& marker = m_markers[i];
        if (marker.head[0] != first || marker.head[1] != second)
          continue;
        if (marker.text.size() <= kKnown || RestStandsAt(marker, place, left))
          hits |= std::uint32_t{1} << i;
      }
    }
    return hits;
  }

private:
  static constexpr std::size_t kKnown = 16;
  static constexpr std::size_t kSlots = 64;

  struct Marker {
    std::string_view text;
    std::uint64_t head[2] = {};  // its first bytes, zeros after a short one
    std::uint64_t tail[2] = {};  // its last 16 bytes when it is longer
  };

  // Whether the bytes of `marker` after its first 16 stand at `place`, where
  // `left` bytes of the document are.
  static bool RestStandsAt(const Marker& marker, const char* place, std::size_t left)
  {
    const std::size_t size = marker.text.size();
    if (size > left)
      return false;
    std::uint64_t words[2];
    std::memcpy(words, place + size - kKnown, sizeof words);
    if (words[0] != marker.tail[0] || words[1] != marker.tail[1])
      return false;
    return size <= 2 * kKnown ||
           std::memcmp(place + kKnown, marker.text.data() + kKnown, size - 2 * kKnown) == 0;
  }

  // The markers whose known part is `known` bytes long.
  struct Table {
    std::size_t known = 0;
    std::uint64_t mask[2] = {};
    std::array<std::uint8_t, kSlots> slots{};  // a marker's index + 1, 0 when free
  };

  static std::size_t Slot(std::uint64_t first, std::uint64_t second)
  {
    const std::uint64_t mixed = (first ^ (second * 0x9E3779B97F4A7C15u)) * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<std::size_t>(mixed >> 58);
  }

  Table& TableOf(std::size_t known)
  {
    for (std::size_t t = 0; t < m_tableCount; ++t)
      if (m_tables[t].known == known)
        return m_tables[t];
    Table& table = m_tables[m_tableCount++];
    table.known = known;
    std::uint8_t mask[kKnown] = {};
    std::memset(mask, 0xFF, known);
    std::memcpy(table.mask, mask, sizeof mask);
    return table;
  }

  std::array<Marker, kMost> m_markers{};
  std::size_t m_count = 0;
  std::array<Table, kKnown> m_tables{};
  std::size_t m_tableCount = 0;
};

// One field being cut out: every value between its start marker and the
// next end marker after it, each with its character references decoded,
// joined by the separator. After a value the search for the next start goes
// on from the end marker, which stays in play: a start may begin inside it.
struct FieldCut {
  std::string* value;
  std::size_t startSize;
  std::size_t from = 0;  // where the marker looked for may begin
  std::size_t valueStart = 0;
  bool first = true;
};

// Cuts all fields in one pass over the document. Only the places where a
// marker can begin are visited, found a vector of bytes at a time.
class CFieldCutter {
public:
  CFieldCutter(std::string_view document, const std::string& separator)
      : m_document(document), m_separator(separator)
  {
  }

  void Add(std::string_view start, std::string_view end, std::string& value)
  {
    const auto bit = std::uint32_t{1} << m_cuts.size();
    const std::size_t startIndex = m_markers.Add(start);
    const std::size_t endIndex = m_markers.Add(end);
    m_starting[startIndex] |= bit;
    m_ending[endIndex] |= bit;
    m_cuts.push_back({&value, start.size()});
    m_leads[static_cast<unsigned char>(start.front())] = true;
    m_leads[static_cast<unsigned char>(end.front())] = true;
  }

  void Cut()
  {
    std::string leads;
    bool highLead = false;
    for (std::size_t c = 0; c < m_leads.size(); ++c) {
      if (m_leads[c] && c < 0x80)
        leads += static_cast<char>(c);
      highLead = highLead || (m_leads[c] && c >= 0x80);
    }
    if (leads.empty() && !highLead)
      return;
    // Bytes from 0x80 up can only be looked for all together.
    const CByteStops stops(leads, highLead);
    CStopWalker walker(stops, m_document);
    for (std::size_t at = walker.Next(0); at < m_document.size(); at = walker.Next(at + 1)) {
      if (highLead && !m_leads[static_cast<unsigned char>(m_document[at])])
        continue;
      const std::uint32_t hits = m_markers.StandingAt(m_document, at);
      if (hits != 0)
        Offer(at, hits);
    }
  }

private:
  // Offers the place `at`, where the markers of `hits` stand, to every field
  // whose marker one is: first as its end (a value is complete), then as its
  // start.
  void Offer(std::size_t at, std::uint32_t hits)
  {
    std::uint32_t ends = 0;
    std::uint32_t starts = 0;
    for (; hits != 0; hits &= hits - 1) {
      const std::size_t marker = LowestBit(hits);
      ends |= m_ending[marker];
      starts |= m_starting[marker];
    }
    for (std::uint32_t open = ends & m_inside; open != 0; open &= open - 1) {
      FieldCut& cut = m_cuts[LowestBit(open)];
      if (at < cut.from)
        continue;
      if (!cut.first)
        *cut.value += m_separator;
      cut.first = false;
      AppendDecodedXml(*cut.value, m_document.substr(cut.valueStart, at - cut.valueStart));
      m_inside &= ~(open & -open);
      cut.from = at;
    }
    for (std::uint32_t closed = starts & ~m_inside; closed != 0; closed &= closed - 1) {
      FieldCut& cut = m_cuts[LowestBit(closed)];
      if (at < cut.from)
        continue;
      m_inside |= closed & -closed;
      cut.valueStart = at + cut.startSize;
      cut.from = cut.valueStart;
    }
  }

  std::string_view m_document;
  const std::string& m_separator;
  CMarkerSet m_markers;
  std::vector<FieldCut> m_cuts;
  // For each marker, the fields it starts and ends, as bits.
  std::array<std::uint32_t, CMarkerSet::kMost> m_starting{};
  std::array<std::uint32_t, CMarkerSet::kMost> m_ending{};
  std::uint32_t m_inside = 0;  // the fields whose end is looked for
  std::array<bool, 256> m_leads{};
};

}  // namespace

void CImportTools::ParseSummary(const std::string& document, CArticleRecord& record,
                                const CImportSchema& schema, const std::string& separator) const
{
  CFieldCutter cutter(document, separator);
  for (const SummaryField& row : kSummaryFields) {
    std::string& value = record.*row.field;
    value.clear();
    const std::string& start = schema.*row.start;
    const std::string& end = schema.*row.end;
    if (!start.empty() && !end.empty())
      cutter.Add(start, end, value);
  }
  cutter.Cut();
  if (record.m_strYear.size() > kYearLength)
    record.m_strYear.resize(kYearLength);
  record.m_strCiteKey = MakeCiteKey(record.m_strAuthors, record.m_strYear, kCiteKeySeparator);
  if (!record.m_strURL.empty())
    record.m_strURL.insert(0, kDoiResolver);
  if (record.m_strTitle.size() > 1 && record.m_strTitle.back() == '.') {
    record.m_strTitle.pop_back();
  }
}
