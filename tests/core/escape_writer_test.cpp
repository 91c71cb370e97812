// The escaped text of a field, written a block of bytes at a time, against
// the same text worked out one character at a time from the escapers'
// own answers: runs copied in whole pieces, replacements looked up in a
// table, stops found in blocks and stretches must all come out as the
// escaper says, wherever a special byte, a tag or a character stands.
#include "core/FieldEscapers.h"
#include "core/FieldEscaping.h"
#include "tests/support/SameAsReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr FieldFormat kFormats[] = {FieldFormat::Latex, FieldFormat::Html, FieldFormat::Rtf,
                                    FieldFormat::Csv, FieldFormat::Plain};

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// The field escaped one character at a time.
std::string EscapeOneByOne(std::string_view text, FieldFormat format)
{
  const FieldEscaper* const escapers[] = {&LatexEscaper(), &HtmlEscaper(), &RtfEscaper(),
                                          &CsvEscaper(), &PlainEscaper()};
  const FieldEscaper& escaper = *escapers[static_cast<std::size_t>(format)];
  const char* const markups[2][kInlineTagCount] = {{"<i>", "<b>", "<u>", "<sup>", "<sub>"},
                                                   {"</i>", "</b>", "</u>", "</sup>", "</sub>"}};
  std::string out;
  std::vector<std::size_t> open;
  const auto closeInnermost = [&] {
    out += escaper.close[open.back()];
    open.pop_back();
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t tagLength = 0;
    for (std::size_t tag = 0; tag < kInlineTagCount && tagLength == 0; ++tag) {
      for (const bool closing : {false, true}) {
        const std::string_view markup = markups[closing ? 1 : 0][tag];
        if (text[at] != '<' || !StartsWithNoCase(text.substr(at), markup))
          continue;
        tagLength = markup.size();
        if (escaper.open[tag] == nullptr)
          break;
        if (!closing) {
          open.push_back(tag);
          out += escaper.open[tag];
        } else if (std::find(open.begin(), open.end(), tag) != open.end()) {
          while (open.back() != tag)
            closeInnermost();
          closeInnermost();
        }
        break;
      }
    }
    if (tagLength > 0) {
      at += tagLength;
      continue;
    }
    const Utf8Char c = DecodeFieldChar(text, at);
    escaper.append(out, c.code, text.substr(at, c.length), c.valid);
    at += c.length;
  }
  while (!open.empty())
    closeInnermost();
  return out;
}

// Escaped with every step width, alone and after text of its own, as the
// characters one by one say.
void ExpectEscapedAsOneByOne(const std::vector<std::string>& texts)
{
  using Width = CByteStops::Width;
  const std::vector<Width> widths =
      WidthsUpTo(CByteStops::Widest(), {Width::Byte, Width::Vector32, Width::Vector64});
  for (const FieldFormat format : kFormats) {
    const std::string setting = ", format " + std::to_string(static_cast<int>(format));
    ExpectSameAsReference(
        widths, texts,
        [format](const std::string& text, Width width) {
          std::string out;
          AppendEscapedField(out, text, format, width);
          return out;
        },
        [format](const std::string& text) { return EscapeOneByOne(text, format); }, setting);
    // What stands before the field is never taken for part of it.
    ExpectSameAsReference(
        widths, texts,
        [format](const std::string& text, Width width) {
          std::string out = "-";
          AppendEscapedField(out, text, format, width);
          return out;
        },
        [format](const std::string& text) { return "-" + EscapeOneByOne(text, format); },
        setting + ", after \"-\"");
  }
}

// Pieces that a block or a stretch may cut: special characters, runs of
// them, tags in any case and what only nearly is one (a byte that differs
// from '>' or '/' in the bit that tells a letter's cases apart), characters
// of two to four bytes, bytes that are no UTF-8 (one of them LaTeX writes as
// a long command), a tag or a character cut off by the end of the text.
const std::string kPieces[] = {
    "&",
    "%",
    "<",
    ">",
    "\"",
    "\\",
    "{}",
    "-",
    "--",
    "&&&&&",
    "<i>",
    "</I>",
    "<SuP>",
    "</sub>",
    "<b><u>",
    "</u></b>",
    "<i>x</b>y</i>",
    "<su",
    "</",
    "<I>",
    "</sUb>",
    "<s>",
    "<supx>",
    "<i\x1E",
    "<\x0Fi>",
    "\xC3\xBC",
    "\xE2\x89\xA4",
    "\xF0\x9F\x98\x80",
    "\xFC",
    "\xAB",
    "\x96",
    "\xC3",
    "\xE2\x89",
};

// Each piece at the first and last bytes of a block of 16, 32 and 64 and
// of a stretch, with the text ending right after it or going on.
TEST(EscapeWriter, PiecesAtBlockEdgesEscapeAsOneByOne)
{
  const std::size_t edges[] = {0,  1,  15,  16,  31,  32,   33,   62,   63,
                               64, 65, 127, 128, 129, 1023, 1024, 4095, 4096};
  std::vector<std::string> texts;
  for (const std::string& piece : kPieces) {
    for (const std::size_t edge : edges) {
      // The piece starting at the edge, and ending right before it.
      for (const std::size_t start : {edge, edge >= piece.size() ? edge - piece.size() : edge}) {
        const std::string before(start, 'x');
        texts.push_back(before + piece);
        texts.push_back(before + piece + std::string(70, 'y'));
      }
    }
  }
  ExpectEscapedAsOneByOne(texts);
}

// Texts of every length up to past two blocks, all of them special bytes
// of one kind, or the end right after one.
TEST(EscapeWriter, RunsOfSpecialBytesEscapeAsOneByOne)
{
  std::vector<std::string> texts;
  for (const std::string unit : {"&", "<", "-", "\xC3\xBC", "<i>", "a&"}) {
    std::string text;
    for (std::size_t length = 0; length <= 130; ++length) {
      texts.push_back(text);
      texts.push_back(std::string(length, 'x') + unit);
      text += unit[length % unit.size()];
    }
  }
  ExpectEscapedAsOneByOne(texts);
}

// Markup nested deeper than the writer keeps at hand: closed from the
// inside, across many levels at once, or left open to the end.
TEST(EscapeWriter, DeepMarkupEscapesAsOneByOne)
{
  const auto times = [](const std::string& unit, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
      text += unit;
    return text;
  };
  ExpectEscapedAsOneByOne({
      times("<i>", 40) + "x" + times("</i>", 40),
      times("<b><i>", 20) + "x</b>y" + times("</i>", 30),
      times("<u>", 17) + "<sup>x" + times("</u>", 3) + "</sup>" + times("<b>", 18),
      "<sub>" + times("<i>", 33) + "x</sub>" + times("<i>y</i>", 3),
  });
}

// Long texts of pieces and plain words mixed at random (the same each
// run), some dense with special bytes and some sparse.
TEST(EscapeWriter, MixedTextsEscapeAsOneByOne)
{
  std::mt19937 random(12);
  std::vector<std::string> texts;
  for (int round = 0; round < 300; ++round) {
    const std::size_t length = random() % 3000;
    const unsigned density = random() % 4;
    std::string text;
    while (text.size() < length) {
      if (random() % 4 < density)
        text += kPieces[random() % std::size(kPieces)];
      else
        text.append(random() % 70, static_cast<char>('a' + random() % 26));
    }
    texts.push_back(text);
  }
  ExpectEscapedAsOneByOne(texts);
}

}  // namespace
