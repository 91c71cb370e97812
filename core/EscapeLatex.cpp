#include "core/FieldEscapers.h"

#include <algorithm>
#include <iterator>

// LaTeX, as pdflatex reads it with utf8 input in any of the standard font
// encodings: specials escaped, and Greek letters and the symbols of
// abstracts as commands, since utf8 input knows no Greek and OT1 has no
// glyph for < > |. Other letters stay UTF-8.

namespace {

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
    {'`', "{`}"},  // no ligature with a neighbour: !` and `` would change
    {'{', "\\textbraceleft{}"},  // bibtex counts \{ as a brace too
    {'|', "\\textbar{}"},
    {'}', "\\textbraceright{}"},
    {'~', "\\textasciitilde{}"},
    {0x00A0, "\\nobreakspace{}"},
    {0x00B0, "\\textdegree{}"},
    {0x00B1, "\\ensuremath{\\pm}"},
    {0x00B5, "\\ensuremath{\\mu}"},
    {0x00B7, "\\ensuremath{\\cdot}"},
    {0x00D7, "\\ensuremath{\\times}"},
    {0x00F7, "\\ensuremath{\\div}"},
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
    {0x2013, "\\textendash{}"},
    {0x2014, "\\textemdash{}"},
    {0x2032, "\\ensuremath{\\prime}"},
    {0x2033, "\\ensuremath{\\prime\\prime}"},
    {0x2192, "\\ensuremath{\\rightarrow}"},
    {0x2206, "\\ensuremath{\\Delta}"},
    {0x221D, "\\ensuremath{\\propto}"},
    {0x221E, "\\ensuremath{\\infty}"},
    {0x223C, "\\ensuremath{\\sim}"},
    {0x2248, "\\ensuremath{\\approx}"},
    {0x2260, "\\ensuremath{\\neq}"},
    {0x2264, "\\ensuremath{\\leq}"},
    {0x2265, "\\ensuremath{\\geq}"},
    {0x226A, "\\ensuremath{\\ll}"},
    {0x226B, "\\ensuremath{\\gg}"},
};

static_assert(std::is_sorted(std::begin(kReplacements), std::end(kReplacements),
                             [](const Replacement& a, const Replacement& b) { return a.code < b.code; }));

void AppendLatex(std::string& out, char32_t code, std::string_view bytes, bool validUtf8)
{
  const auto* found = std::lower_bound(
      std::begin(kReplacements), std::end(kReplacements), code,
      [](const Replacement& row, char32_t c) { return row.code < c; });
  if (found != std::end(kReplacements) && found->code == code) {
    out += found->latex;
  } else if (code == '-' && !out.empty() && out.back() == '-') {
    out += "{}-";  // "--" would be read as a dash
  } else if (validUtf8) {
    out += bytes;
  } else {
    AppendUtf8(out, code);
  }
}

}  // namespace

const FieldEscaper& LatexEscaper()
{
  static const FieldEscaper escaper{
      {"\\textit{", "\\textbf{", "\\underline{", "\\textsuperscript{", "\\textsubscript{"},
      {"}", "}", "}", "}", "}"},
      AppendLatex,
  };
  return escaper;
}
