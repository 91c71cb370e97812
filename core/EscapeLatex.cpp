/*
 * Supplies the LaTeX escaper: inline tags open as \textit{, \textbf{ and the like and close with a
 * brace, and each character of a field goes through AppendLatex. That function looks the code up
 * in a table sorted by code, breaks up a second '-' that would join the one before it, and
 * otherwise writes the character as UTF-8. The table's order is checked at compile time so the
 * binary search stays valid. The escaper is built once, on first call, and handed out by
 * reference.
 */
#include "core/FieldEscapers.h"
#include "record/Utf8.h"

#include <algorithm>
#include <iterator>

// LaTeX, as pdflatex reads it with utf8 input in any of the standard font
// encodings: specials escaped, and Greek letters and the symbols of
// abstracts as commands, since utf8 input knows no Greek and OT1 has no
// glyph for < > |. Letters that only T1 has (ogonek, eth, thorn, ...) are
// taken from T1 whatever the document's encoding; spaces of other widths
// become LaTeX's, invisible format characters are left out. Other letters
// stay UTF-8.

namespace {

// One row of the table: a character code and the text written in its place. An empty text leaves
// the character out, and the text is borrowed from a string literal, so rows own nothing.
struct Replacement {
  char32_t code;
  const char* latex;
};

// Sorted by code, for a binary search.
constexpr Replacement kReplacements[] = {
    {'#', "\\#"},
    {'$', "\\$"},
    {'%', "\\%"},
    {'&', "\\&"},
    {'<', "\\textless{}"},
    {'>', "\\textgreater{}"},
    {'\\', "\\textbackslash{}"},
    {'^', "\\textasciicircum{}"},
    {'_', "\\_"},
    {'`', "{`}"},                // no ligature with a neighbour: !` and `` would change
    {'{', "\\textbraceleft{}"},  // bibtex counts \{ as a brace too
    {'|', "\\textbar{}"},
    {'}', "\\textbraceright{}"},
    {'~', "\\textasciitilde{}"},
    {0x00A0, "\\nobreakspace{}"},
    {0x00AB, "{\\UseTextSymbol{T1}{\\guillemotleft}}"},
    {0x00B0, "\\textdegree{}"},
    {0x00B1, "\\ensuremath{\\pm}"},
    {0x00B5, "\\ensuremath{\\mu}"},
    {0x00B7, "\\ensuremath{\\cdot}"},
    {0x00BB, "{\\UseTextSymbol{T1}{\\guillemotright}}"},
    {0x00D0, "{\\UseTextSymbol{T1}{\\DH}}"},
    {0x00D7, "\\ensuremath{\\times}"},
    {0x00DE, "{\\UseTextSymbol{T1}{\\TH}}"},
    {0x00F0, "{\\UseTextSymbol{T1}{\\dh}}"},
    {0x00F7, "\\ensuremath{\\div}"},
    {0x00FE, "{\\UseTextSymbol{T1}{\\th}}"},
    {0x0104, "{\\UseTextAccent{T1}{\\k}{A}}"},
    {0x0105, "{\\UseTextAccent{T1}{\\k}{a}}"},
    {0x0110, "{\\UseTextSymbol{T1}{\\DJ}}"},
    {0x0111, "{\\UseTextSymbol{T1}{\\dj}}"},
    {0x0118, "{\\UseTextAccent{T1}{\\k}{E}}"},
    {0x0119, "{\\UseTextAccent{T1}{\\k}{e}}"},
    {0x012E, "{\\UseTextAccent{T1}{\\k}{I}}"},
    {0x012F, "{\\UseTextAccent{T1}{\\k}{i}}"},
    {0x014A, "{\\UseTextSymbol{T1}{\\NG}}"},
    {0x014B, "{\\UseTextSymbol{T1}{\\ng}}"},
    {0x0172, "{\\UseTextAccent{T1}{\\k}{U}}"},
    {0x0173, "{\\UseTextAccent{T1}{\\k}{u}}"},
    {0x0391, "\\ensuremath{\\mathrm{A}}"},
    {0x0392, "\\ensuremath{\\mathrm{B}}"},
    {0x0393, "\\ensuremath{\\Gamma}"},
    {0x0394, "\\ensuremath{\\Delta}"},
    {0x0395, "\\ensuremath{\\mathrm{E}}"},
    {0x0396, "\\ensuremath{\\mathrm{Z}}"},
    {0x0397, "\\ensuremath{\\mathrm{H}}"},
    {0x0398, "\\ensuremath{\\Theta}"},
    {0x0399, "\\ensuremath{\\mathrm{I}}"},
    {0x039A, "\\ensuremath{\\mathrm{K}}"},
    {0x039B, "\\ensuremath{\\Lambda}"},
    {0x039C, "\\ensuremath{\\mathrm{M}}"},
    {0x039D, "\\ensuremath{\\mathrm{N}}"},
    {0x039E, "\\ensuremath{\\Xi}"},
    {0x039F, "\\ensuremath{\\mathrm{O}}"},
    {0x03A0, "\\ensuremath{\\Pi}"},
    {0x03A1, "\\ensuremath{\\mathrm{P}}"},
    {0x03A3, "\\ensuremath{\\Sigma}"},
    {0x03A4, "\\ensuremath{\\mathrm{T}}"},
    {0x03A5, "\\ensuremath{\\Upsilon}"},
    {0x03A6, "\\ensuremath{\\Phi}"},
    {0x03A7, "\\ensuremath{\\mathrm{X}}"},
    {0x03A8, "\\ensuremath{\\Psi}"},
    {0x03A9, "\\ensuremath{\\Omega}"},
    {0x03B1, "\\ensuremath{\\alpha}"},
    {0x03B2, "\\ensuremath{\\beta}"},
    {0x03B3, "\\ensuremath{\\gamma}"},
    {0x03B4, "\\ensuremath{\\delta}"},
    {0x03B5, "\\ensuremath{\\epsilon}"},
    {0x03B6, "\\ensuremath{\\zeta}"},
    {0x03B7, "\\ensuremath{\\eta}"},
    {0x03B8, "\\ensuremath{\\theta}"},
    {0x03B9, "\\ensuremath{\\iota}"},
    {0x03BA, "\\ensuremath{\\kappa}"},
    {0x03BB, "\\ensuremath{\\lambda}"},
    {0x03BC, "\\ensuremath{\\mu}"},
    {0x03BD, "\\ensuremath{\\nu}"},
    {0x03BE, "\\ensuremath{\\xi}"},
    {0x03BF, "\\ensuremath{o}"},
    {0x03C0, "\\ensuremath{\\pi}"},
    {0x03C1, "\\ensuremath{\\rho}"},
    {0x03C2, "\\ensuremath{\\varsigma}"},
    {0x03C3, "\\ensuremath{\\sigma}"},
    {0x03C4, "\\ensuremath{\\tau}"},
    {0x03C5, "\\ensuremath{\\upsilon}"},
    {0x03C6, "\\ensuremath{\\phi}"},
    {0x03C7, "\\ensuremath{\\chi}"},
    {0x03C8, "\\ensuremath{\\psi}"},
    {0x03C9, "\\ensuremath{\\omega}"},
    {0x03D1, "\\ensuremath{\\vartheta}"},
    {0x03D5, "\\ensuremath{\\phi}"},
    {0x03F5, "\\ensuremath{\\epsilon}"},
    {0x2002, " "},
    {0x2003, " "},
    {0x2004, " "},
    {0x2005, " "},
    {0x2006, " "},
    {0x2007, " "},
    {0x2008, " "},
    {0x2009, "\\,"},
    {0x200A, "\\,"},
    {0x200B, ""},
    {0x200C, ""},
    {0x200D, ""},
    {0x200E, ""},
    {0x200F, ""},
    {0x2013, "\\textendash{}"},
    {0x2014, "\\textemdash{}"},
    {0x202F, "\\,"},
    {0x2032, "\\ensuremath{\\prime}"},
    {0x2033, "\\ensuremath{\\prime\\prime}"},
    {0x2034, "\\ensuremath{\\prime\\prime\\prime}"},
    {0x2039, "{\\UseTextSymbol{T1}{\\guilsinglleft}}"},
    {0x203A, "{\\UseTextSymbol{T1}{\\guilsinglright}}"},
    {0x205F, " "},
    {0x2060, ""},
    {0x2061, ""},
    {0x2062, ""},
    {0x2063, ""},
    {0x2070, "\\textsuperscript{0}"},
    {0x2071, "\\textsuperscript{i}"},
    {0x2074, "\\textsuperscript{4}"},
    {0x2075, "\\textsuperscript{5}"},
    {0x2076, "\\textsuperscript{6}"},
    {0x2077, "\\textsuperscript{7}"},
    {0x2078, "\\textsuperscript{8}"},
    {0x2079, "\\textsuperscript{9}"},
    {0x207A, "\\textsuperscript{+}"},
    {0x207B, "\\textsuperscript{-}"},
    {0x207F, "\\textsuperscript{n}"},
    {0x2080, "\\textsubscript{0}"},
    {0x2081, "\\textsubscript{1}"},
    {0x2082, "\\textsubscript{2}"},
    {0x2083, "\\textsubscript{3}"},
    {0x2084, "\\textsubscript{4}"},
    {0x2085, "\\textsubscript{5}"},
    {0x2086, "\\textsubscript{6}"},
    {0x2087, "\\textsubscript{7}"},
    {0x2088, "\\textsubscript{8}"},
    {0x2089, "\\textsubscript{9}"},
    {0x208A, "\\textsubscript{+}"},
    {0x208B, "\\textsubscript{-}"},
    {0x2113, "\\ensuremath{\\ell}"},
    {0x212B, "\xC3\x85"},
    {0x2192, "\\ensuremath{\\rightarrow}"},
    {0x2194, "\\ensuremath{\\leftrightarrow}"},
    {0x21CC, "\\ensuremath{\\rightleftharpoons}"},
    {0x21D2, "\\ensuremath{\\Rightarrow}"},
    {0x21D4, "\\ensuremath{\\Leftrightarrow}"},
    {0x2202, "\\ensuremath{\\partial}"},
    {0x2206, "\\ensuremath{\\Delta}"},
    {0x2208, "\\ensuremath{\\in}"},
    {0x2211, "\\ensuremath{\\sum}"},
    {0x2212, "\\ensuremath{-}"},
    {0x2213, "\\ensuremath{\\mp}"},
    {0x2215, "/"},
    {0x2217, "\\ensuremath{\\ast}"},
    {0x2219, "\\ensuremath{\\bullet}"},
    {0x221A, "\\ensuremath{\\surd}"},
    {0x221D, "\\ensuremath{\\propto}"},
    {0x221E, "\\ensuremath{\\infty}"},
    {0x2229, "\\ensuremath{\\cap}"},
    {0x222A, "\\ensuremath{\\cup}"},
    {0x222B, "\\ensuremath{\\int}"},
    {0x2236, ":"},
    {0x223C, "\\ensuremath{\\sim}"},
    {0x2245, "\\ensuremath{\\cong}"},
    {0x2248, "\\ensuremath{\\approx}"},
    {0x2260, "\\ensuremath{\\neq}"},
    {0x2261, "\\ensuremath{\\equiv}"},
    {0x2264, "\\ensuremath{\\leq}"},
    {0x2265, "\\ensuremath{\\geq}"},
    {0x2266, "\\ensuremath{\\leq}"},
    {0x2267, "\\ensuremath{\\geq}"},
    {0x226A, "\\ensuremath{\\ll}"},
    {0x226B, "\\ensuremath{\\gg}"},
    {0x22C5, "\\ensuremath{\\cdot}"},
    {0x25CF, "\\ensuremath{\\bullet}"},
    {0x2A7D, "\\ensuremath{\\leq}"},
    {0x2A7E, "\\ensuremath{\\geq}"},
    {0xFEFF, ""},
};

// lower_bound finds rows only in ascending code order, so a row added out of place stops the build
// instead of making lookups miss. is_sorted lets equal codes through, and of two rows with the
// same code only the first is ever found.
static_assert(std::is_sorted(std::begin(kReplacements), std::end(kReplacements),
                             [](const Replacement& a, const Replacement& b) {
                               return a.code < b.code;
                             }));

// Takes one decoded character: `bytes` is its text in the field, and `validUtf8` says whether
// those bytes were proper UTF-8. `out` ends with what was written just before, which the dash rule
// reads. For example, "a--b" gives 'a', then '-', then "{}-" for the second dash, so "a-{}-b";
// "---" becomes "-{}-{}-".
void AppendLatex(std::string& out, char32_t code, std::string_view bytes, bool validUtf8)
{
  // The first row whose code is not below `code`, or the end of the table when `code` is above
  // every row.
  const auto* found =
      std::lower_bound(std::begin(kReplacements), std::end(kReplacements), code,
                       [](const Replacement& row, char32_t c) { return row.code < c; });
  // For a code missing from the table, lower_bound still returns the next larger row, so the code
  // must match as well.
  if (found != std::end(kReplacements) && found->code == code) {
    out += found->latex;
  } else if (code == '-' && !out.empty() && out.back() == '-') {
    out += "{}-";  // "--" would be read as a dash
  } else if (validUtf8) {
    // Valid bytes are copied as they stand; otherwise the decoded code is written anew as UTF-8 in
    // place of the bytes that were not.
    out += bytes;
  } else {
    AppendUtf8(out, code);
  }
}

}  // namespace

// The same position in the open and close lists stands for the same inline tag, in the order the
// other escapers use, and every LaTeX tag closes with one brace. The static is built on first call
// and lives to the end of the program, so the reference the tables keep stays valid.
const FieldEscaper& LatexEscaper()
{
  static const FieldEscaper escaper{
      {"\\textit{", "\\textbf{", "\\underline{", "\\textsuperscript{", "\\textsubscript{"},
      {"}", "}", "}", "}", "}"},
      AppendLatex,
  };
  return escaper;
}
