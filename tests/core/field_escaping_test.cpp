/*
 * Checks EscapeField against fixed outputs for the LaTeX, HTML, RTF, CSV and plain formats. It
 * also checks that inline tags that do not pair up are closed or dropped, that ParseFieldFormat
 * knows exactly the five format names, and that EscapeLatexAuthors braces names. Each
 * parameterized case compares the whole escaped string.
 */
#include "core/FieldEscaping.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct EscapeCase {
  std::string name;
  FieldFormat format;
  std::string text;
  std::string escaped;
};

class EscapeFieldTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeFieldTest, Escapes)
{
  EXPECT_EQ(EscapeField(GetParam().text, GetParam().format), GetParam().escaped);
}

// The specials are separated by spaces, so each one's escape can be seen on its own.
const std::string kSpecials = R"(\ { } $ & # % _ ^ ~ < > " |)";
// Mixes upper-case and lower-case tags and nests <b> inside <i>.
const std::string kMarkup = "CO<sub>2</sub> at 10<SUP>5</SUP>: <i>E. <b>coli</b></i> <u>u</u>";

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeFieldTest,
    testing::ValuesIn(std::vector<EscapeCase>{
        {"LatexSpecials", FieldFormat::Latex, kSpecials,
         R"(\textbackslash{} \textbraceleft{} \textbraceright{} \$ \& \# \% \_ )"
         R"(\textasciicircum{} \textasciitilde{} )"
         R"(\textless{} \textgreater{} " \textbar{})"},
        {"LatexMarkup", FieldFormat::Latex, kMarkup,
         "CO\\textsubscript{2} at 10\\textsuperscript{5}: \\textit{E. \\textbf{coli}} "
         "\\underline{u}"},
        {"LatexGreekAndSymbols", FieldFormat::Latex,
         "\xCE\xB1\xCE\x92 \xE2\x89\xA4\xE2\x89\xA5\xC2\xB1\xC3\x97\xC3\xB7\xC2\xB0\xC2\xB5"
         "\xC2\xB7\xE2\x80\xB2\xE2\x80\xB3\xE2\x80\x93\xE2\x80\x94\xC2\xA0.",
         "\\ensuremath{\\alpha}\\ensuremath{\\mathrm{B}} \\ensuremath{\\leq}\\ensuremath{\\geq}"
         "\\ensuremath{\\pm}\\ensuremath{\\times}\\ensuremath{\\div}\\textdegree{}"
         "\\ensuremath{\\mu}\\ensuremath{\\cdot}\\ensuremath{\\prime}"
         "\\ensuremath{\\prime\\prime}\\textendash{}\\textemdash{}\\nobreakspace{}."},
        {"LatexSpacesMinusAndLettersOfT1", FieldFormat::Latex,
         "1\xE2\x80\x89"
         "200 \xE2\x88\x92"
         "4 D\xC4\x85"
         "b \xC3\xB0 \xC2\xAB"
         "x H\xE2\x82\x82"
         "O"
         "\xE2\x80\x8B.",
         "1\\,200 \\ensuremath{-}4 D{\\UseTextAccent{T1}{\\k}{a}}b {\\UseTextSymbol{T1}{\\dh}} "
         "{\\UseTextSymbol{T1}{\\guillemotleft}}x H\\textsubscript{2}O."},
        {"LatexArrowsAndLitre", FieldFormat::Latex,
         "5 \xE2\x84\x93 A \xE2\x87\x8C B \xE2\x87\x92 C",
         "5 \\ensuremath{\\ell} A \\ensuremath{\\rightleftharpoons} B "
         "\\ensuremath{\\Rightarrow} C"},
        {"LatexLettersStayUtf8", FieldFormat::Latex, "M\xC3\xBCller \xC5\x9E \xE4\xB8\xAD",
         "M\xC3\xBCller \xC5\x9E \xE4\xB8\xAD"},
        {"LatexNoDashLigatures", FieldFormat::Latex, "1--2 a---b", "1-{}-2 a-{}-{}-b"},
        {"LatexWindows1252ByteBecomesUtf8", FieldFormat::Latex, "M\xFCller \x96",
         "M\xC3\xBCller \\textendash{}"},
        {"HtmlSpecials", FieldFormat::Html, "a & b < c > d \"e\" 'f'",
         "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'"},
        {"HtmlMarkupKeptAsElements", FieldFormat::Html, kMarkup,
         "CO<sub>2</sub> at 10<sup>5</sup>: <i>E. <b>coli</b></i> <u>u</u>"},
        {"HtmlOtherTagsAreText", FieldFormat::Html, "<em>x</em> <i class=\"a\">",
         "&lt;em&gt;x&lt;/em&gt; &lt;i class=&quot;a&quot;&gt;"},
        {"RtfSpecials", FieldFormat::Rtf, "a\\b {c}", "a\\\\b \\{c\\}"},
        {"RtfMarkup", FieldFormat::Rtf, kMarkup,
         "CO{\\sub 2} at 10{\\super 5}: {\\i E. {\\b coli}} {\\ul u}"},
        {"RtfUnicodeSigned16Bit", FieldFormat::Rtf,
         "\xC3\xB6 \xE2\x89\xA5 \xEF\xBF\xBD \xF0\x9F\x98\x80",
         "{\\u246?} {\\u8805?} {\\u-3?} {\\u-10179?\\u-8704?}"},
        {"RtfInvalidBytesAsHex", FieldFormat::Rtf, "M\xFCller \xC3", "M\\'fcller \\'c3"},
        {"CsvDoublesQuotesDropsMarkup", FieldFormat::Csv,
         "The \"<i>hygiene</i>\" idea, 10<sup>5</sup>", "The \"\"hygiene\"\" idea, 105"},
        {"PlainDropsMarkupOnly", FieldFormat::Plain, kMarkup + " & \"q\" {x} \xFF",
         "CO2 at 105: E. coli u & \"q\" {x} \xFF"},
    }),
    CaseName<EscapeCase>);

// Markup that does not pair up must not leave a brace or an element open.
struct UnpairedCase {
  // The same text is checked in LaTeX and in HTML, since the two close tags differently.
  std::string name;
  std::string text;
  std::string latex;
  std::string html;
};

class UnpairedMarkupTest : public testing::TestWithParam<UnpairedCase> {};

TEST_P(UnpairedMarkupTest, IsClosedOrDropped)
{
  EXPECT_EQ(EscapeField(GetParam().text, FieldFormat::Latex), GetParam().latex);
  EXPECT_EQ(EscapeField(GetParam().text, FieldFormat::Html), GetParam().html);
}

// In "Crossed", "</i>" first closes the inner bold and then the italic, so the later "</b>" has
// nothing open and is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, UnpairedMarkupTest,
                         testing::ValuesIn(std::vector<UnpairedCase>{
                             {"OpenedNeverClosed", "<i>a", "\\textit{a}", "<i>a</i>"},
                             {"ClosedNeverOpened", "a</b>c", "ac", "ac"},
                             {"Crossed", "<i>a<b>b</i>c</b>", "\\textit{a\\textbf{b}}c",
                              "<i>a<b>b</b></i>c"},
                         }),
                         CaseName<UnpairedCase>);

// Matching ignores case; an unknown name and the empty string both give nullopt.
TEST(ParseFieldFormat, KnowsTheFiveNamesInAnyCase)
{
  EXPECT_EQ(ParseFieldFormat("LaTeX"), FieldFormat::Latex);
  EXPECT_EQ(ParseFieldFormat("HTML"), FieldFormat::Html);
  EXPECT_EQ(ParseFieldFormat("rtf"), FieldFormat::Rtf);
  EXPECT_EQ(ParseFieldFormat("Csv"), FieldFormat::Csv);
  EXPECT_EQ(ParseFieldFormat("plain"), FieldFormat::Plain);
  EXPECT_EQ(ParseFieldFormat("bibtex"), std::nullopt);
  EXPECT_EQ(ParseFieldFormat(""), std::nullopt);
}

// Splits on the given separator. A name with a comma is kept but escaped, while a name without one
// is braced whole, so "O'Brien & Co" becomes "{O'Brien \& Co}". An empty text gives an empty
// result, and an empty separator makes the whole text one name.
TEST(EscapeLatexAuthors, KeepsNamesWithoutCommaWholeInBraces)
{
  EXPECT_EQ(EscapeLatexAuthors("Smith, J and COVID-19 Study Group and et al.", " and "),
            "Smith, J and {COVID-19 Study Group} and {et al.}");
  EXPECT_EQ(EscapeLatexAuthors("Saier, Jr, MH; O'Brien & Co; M\xC3\xBCller, K", "; "),
            "Saier, Jr, MH; {O'Brien \\& Co}; M\xC3\xBCller, K");
  EXPECT_EQ(EscapeLatexAuthors("", " and "), "");
  EXPECT_EQ(EscapeLatexAuthors("Group A", ""), "{Group A}");
}

}  // namespace
