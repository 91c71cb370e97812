/*
 * Works out, once per format, what its escaper does with each byte by calling the escaper itself.
 * Every ASCII character is escaped on its own and after each of the 256 possible bytes, and the
 * results decide which bytes stop a scan and which get a fixed replacement. The stop set builds
 * one CByteStops per step width, and the tag lists are copied into fixed-size texts. TablesFor
 * builds all five formats' tables together on first use, indexed by FieldFormat.
 */
#include "core/EscapeTables.h"

#include <algorithm>
#include <string>

namespace {

struct AsciiAnalysis {
  std::string stops = "<";  // markup always stops a run
  std::array<ByteEntry, 256> bytes;
};

// Each ASCII character written after every possible byte and after
// nothing: one the escaper changes stops a run; one it writes the same way
// whatever came before is a plain replacement. LaTeX, for one, breaks up
// "--", so its '-' is neither kept nor replaced alike everywhere.
AsciiAnalysis AnalyseAscii(const FieldEscaper& escaper)
{
  AsciiAnalysis analysis;
  std::string out;
  for (int code = 0; code < 0x80; ++code) {
    const char c = static_cast<char>(code);
    std::string alone;
    escaper.append(alone, static_cast<char32_t>(c), std::string_view(&c, 1), true);
    bool sameEverywhere = true;
    for (int before = 0; sameEverywhere && before < 256; ++before) {
      out.assign(1, static_cast<char>(before));
      escaper.append(out, static_cast<char32_t>(c), std::string_view(&c, 1), true);
      // The text after the leading byte must equal the text written alone, or the character's
      // output depends on what precedes it.
      sameEverywhere = out.compare(1, std::string::npos, alone) == 0;
    }
    const bool kept = sameEverywhere && alone.size() == 1 && alone[0] == c;
    // '<' already opens the stop set, so it is not added a second time.
    if (!kept && c != '<')
      analysis.stops += c;
    ByteEntry& entry = analysis.bytes[static_cast<std::size_t>(code)];
    // A text longer than ShortText::kRoom leaves `present` false, so the byte keeps
    // ByteAction::Ask and goes to the escaper every time.
    if (sameEverywhere)
      entry.replacement = ShortText::Of(alone);
    if (c == '<')
      entry.action = ByteAction::Markup;
    else if (entry.replacement.present)
      entry.action = ByteAction::Replace;
  }
  return analysis;
}

// A missing tag text becomes an empty text that is still present.
ShortText TagText(const char* text)
{
  return ShortText::Of(text == nullptr ? std::string_view() : std::string_view(text));
}

}  // namespace

ShortText ShortText::Of(std::string_view text)
{
  ShortText made;
  // `length` fits in a byte, since at most kRoom (32) bytes are kept.
  made.present = text.size() <= kRoom;
  if (made.present) {
    std::copy(text.begin(), text.end(), made.bytes.begin());
    made.length = static_cast<std::uint8_t>(text.size());
  }
  return made;
}

EscapeTables::EscapeTables(const FieldEscaper& formatEscaper)
    : escaper(formatEscaper), stops{CByteStops("", false), CByteStops("", false),
                                    CByteStops("", false), CByteStops("", false)}
{
  const AsciiAnalysis analysis = AnalyseAscii(escaper);
  bytes = analysis.bytes;
  for (const CByteStops::Width width : {CByteStops::Width::Byte, CByteStops::Width::Vector16,
                                        CByteStops::Width::Vector32, CByteStops::Width::Vector64})
    stops[static_cast<std::size_t>(width)] = CByteStops(analysis.stops, true, width);
  for (std::size_t i = 0; i < kInlineTagCount; ++i) {
    keeps[i] = escaper.open[i] != nullptr;
    open[i] = TagText(escaper.open[i]);
    close[i] = TagText(escaper.close[i]);
  }
}

const EscapeTables& TablesFor(FieldFormat format)
{
  static const std::array<EscapeTables, 5> tables{
      EscapeTables(LatexEscaper()), EscapeTables(HtmlEscaper()), EscapeTables(RtfEscaper()),
      EscapeTables(CsvEscaper()), EscapeTables(PlainEscaper())};
  return tables[static_cast<std::size_t>(format)];
}
