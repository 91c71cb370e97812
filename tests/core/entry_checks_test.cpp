/*
 * Runs table-driven checks of BibTeX, HTML, CSV, RTF and plain-text entries, where each check
 * takes a list of entry strings and returns EntryProblem values. Messages turns the problems into
 * "index: message" strings and drops the spot and fieldOnly fields. The parameterized test
 * compares the whole list in order, so a missing, extra or reordered problem fails. The last two
 * tests look at the spot and fieldOnly fields that the table ignores.
 */
#include "core/EntryChecks.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Check = std::vector<EntryProblem> (*)(const std::vector<std::string>&);

struct Case {
  std::string name;
  // Chooses which of the format checks a row runs.
  Check check;
  // Each string is one entry; a problem's entry number is its index in this list.
  std::vector<std::string> entries;
  // Each problem as "entry: message", without the spot.
  std::vector<std::string> expected;
};

// Joins each problem's entry index and message; spot and fieldOnly are left out, so the table rows
// need not repeat them.
std::vector<std::string> Messages(const std::vector<EntryProblem>& problems)
{
  std::vector<std::string> messages;
  for (const EntryProblem& problem : problems)
    messages.push_back(std::to_string(problem.entry) + ": " + problem.what);
  return messages;
}

class EntryChecksTest : public ::testing::TestWithParam<Case> {};

TEST_P(EntryChecksTest, FindsExactlyTheFaults)
{
  const Case& c = GetParam();
  // Exact vector equality: order matters, and an empty expected list means the entries must pass
  // cleanly.
  EXPECT_EQ(Messages(c.check(c.entries)), c.expected);
}

// Escaped specials, nested braces, math mode, known commands and non-ASCII UTF-8 letters, all of
// which must give no problem.
const std::string kCleanBibTeX =
    "@article{M\xC3\xBCller2001,\n"
    "  author = {Saier, Jr, MH and {COVID-19 Study Group} and M\xC3\xBCller, K},\n"
    "  title = {87\\% \\& 45\\_x \\#1 \\textasciitilde{} \\textbackslash{} \\textbraceleft{} "
    "$\\alpha$-{DNA} \\ensuremath{\\leq} \\textit{E.\\ coli} 10\\textsuperscript{5} \\\"o \xC3\xB6 "
    "\xE2\x80\x93 \xC5\x9F},\n"
    "  pages = {e1234}\n"
    "}\n\n";

// Problems in one entry follow the order of their causes in the text. Characters pdflatex does not
// know are collected into one message without repeats, even though the first one appears twice.
// Duplicate keys are found across entries regardless of case, with the later entry blamed. A CSV
// row's column count is compared with the count the other rows share, so only the odd row is
// reported.
const Case kCases[] = {
    // BibTeX
    {"BibTeXAcceptsEscapedText", CheckBibTeXEntries, {kCleanBibTeX, "@book{Other2001,\n}\n"}, {}},
    {"BibTeXPercentAndOtherSpecials",
     CheckBibTeXEntries,
     {"@article{K,\n  note = {87% in Germany & a_b ^ #1}\n}\n"},
     {"0: „%“ ohne Backslash", "0: „&“ ohne Backslash", "0: „_“ ohne Backslash",
      "0: „^“ ohne Backslash", "0: „#“ ohne Backslash"}},
    {"BibTeXSpecialsInQuotedValue",
     CheckBibTeXEntries,
     {"@article{K,\n  title = \"50% off\"\n}\n"},
     {"0: „%“ ohne Backslash"}},
    {"BibTeXDollarWithoutPartner",
     CheckBibTeXEntries,
     {"@article{K,\n  title = {US$ 300},\n  note = {$x$}\n}\n"},
     {"0: „$“ ohne Gegenstück"}},
    {"BibTeXTieAndUnknownCommandOnlyFromFields",
     CheckBibTeXEntries,
     {"@article{K,\n  url = {~user},\n  title = {C:\\Data \\3}\n}\n"},
     {"0: „~“ wird als geschütztes Leerzeichen gesetzt", "0: LaTeX kennt „\\Data“ nicht",
      "0: LaTeX kennt „\\3“ nicht"}},
    {"BibTeXBraceLeftOpen",
     CheckBibTeXEntries,
     {"@article{K,\n  title = {Set {x}\n}\n"},
     {"0: „{“ ohne schließende Klammer"}},
    // bibtex counts a brace behind a backslash too.
    {"BibTeXEscapedBraceStillCounts",
     CheckBibTeXEntries,
     {"@article{K,\n  title = {a \\{ b}\n}\n"},
     {"0: „{“ ohne schließende Klammer"}},
    {"BibTeXBraceClosesEntryEarly",
     CheckBibTeXEntries,
     {"@article{K,\n  title = {a}b},\n  year = {2001}\n}\n"},
     {"0: „}“ ohne öffnende Klammer"}},
    {"BibTeXKeys",
     CheckBibTeXEntries,
     {"@article{Teichmann2001,\n}\n", "@article{teichmann2001,\n}\n", "@article{de Hoon2009,\n}\n",
      "@article{,\n}\n", "No entry at all\n", "@article{Smith%2001,\n}\n"},
     {"1: Schlüssel „teichmann2001“ steht schon in einem früheren Eintrag",
      "2: ungültiger Schlüssel „de Hoon2009“", "3: ungültiger Schlüssel „“",
      "4: Eintrag ohne „@Typ{Schlüssel,“", "5: ungültiger Schlüssel „Smith%2001“"}},
    {"BibTeXCharactersPdflatexDoesNotKnow",
     CheckBibTeXEntries,
     {"@article{K,\n  title = {\xCE\xB1 and \xCE\xB1 \xE2\x89\xA4 5},\n  note = {bad \xFF}\n}\n"},
     {"0: ungültiges UTF-8",
      "0: Zeichen, die pdflatex nicht kennt: \xCE\xB1 (U+03B1), \xE2\x89\xA4 (U+2264)"}},
    {"BibTeXSuffixReadAsFirstName",
     CheckBibTeXEntries,
     {"@article{K,\n  author = {Saier MH, Jr and Barry CE, 3rd and Okamoto, II, K}\n}\n"},
     {"0: „Jr“ wird als Vorname gelesen", "0: „3rd“ wird als Vorname gelesen"}},
    {"BibTeXMarkupLeftAsText",
     CheckBibTeXEntries,
     {"@article{K,\n  title = {<i>E. coli</i>}\n}\n"},
     {"0: Auszeichnung „<i>“ steht als Text da"}},

    // HTML
    {"HtmlAcceptsWellFormedEntry",
     CheckHtmlEntries,
     {"<p class=\"lexoria-entry\" data-key='K'>\nA &amp; B &lt; C <cite>T <I>E. coli</i> "
      "10<sup>5</sup></cite><br> &#945;&#x3B1; <!-- note --><img src=x alt=\"\"/>\n</p>\n"},
     {}},
    {"HtmlRawAmpersandAndLessThan",
     CheckHtmlEntries,
     {"<p>Germany & Spain, p < 0.05, &#; &1;</p>\n"},
     {"0: rohes „&“", "0: rohes „<“", "0: rohes „&“", "0: rohes „&“"}},
    {"HtmlElementsOutOfOrder",
     CheckHtmlEntries,
     {"<p><b><i>x</b></i>\n"},
     {"0: <i> wird nicht geschlossen", "0: </i> ohne öffnendes Tag",
      "0: <p> wird nicht geschlossen"}},
    {"HtmlQuoteCutsAttribute",
     CheckHtmlEntries,
     {"<p data-key=\"O\"Brien2016\">x</p>\n"},
     {"0: Attributwert endet vorzeitig"}},
    {"HtmlTagWithoutEnd",
     CheckHtmlEntries,
     {"<p class=\"x\">x</p\n"},
     {"0: Tag ohne „>“", "0: <p> wird nicht geschlossen"}},

    // CSV
    {"CsvAcceptsQuotedFields",
     CheckCsvEntries,
     {"\"K\",\"The \"\"hygiene\"\" idea, revisited\",\"\"\n", "\"K2\",\"a\nb\",\"\"\r\n"},
     {}},
    {"CsvQuoteNotDoubled",
     CheckCsvEntries,
     {"\"K\",\"The \"hygiene\" idea\",\"x\"\n"},
     {"0: Anführungszeichen im Feld nicht verdoppelt"}},
    {"CsvQuoteInBareFieldAndOpenQuote",
     CheckCsvEntries,
     {"K,say \"x\",y\n", "\"K\",\"open\n"},
     {"0: Anführungszeichen in einem Feld ohne Anführungszeichen",
      "1: Feld in Anführungszeichen endet nicht", "1: 2 Spalten statt 3 wie die übrigen Zeilen"}},
    // One broken row must not make the good ones look wrong.
    {"CsvColumnCountAgainstTheUsualOne",
     CheckCsvEntries,
     {"a,b,c,d\n", "a,b,c\n", "a,b,c\n"},
     {"0: 4 Spalten statt 3 wie die übrigen Zeilen"}},
    {"CsvEntryWithoutLineEnd",
     CheckCsvEntries,
     {"\"a\",\"b\"", "\"a\",\"b\"\n"},
     {"0: Eintrag endet nicht mit einem Zeilenende"}},

    // RTF
    {"RtfAcceptsEscapedAscii",
     CheckRtfEntries,
     {"{\\rtf1\\ansi{\\b M\\u252?ller} \\{x\\} \\\\ \\'e9 {\\i E. coli}\\par}\n"},
     {}},
    {"RtfGroupsAndNonAscii",
     CheckRtfEntries,
     {"{\\rtf1 {\\b x}\n", "{x}}\n", "{M\xC3\xBCller \xC3\xBC \xCE\xB1}\n"},
     {"0: „{“ ohne schließende Klammer", "1: „}“ ohne öffnende Klammer",
      "2: Zeichen außerhalb von ASCII: \xC3\xBC (U+00FC), \xCE\xB1 (U+03B1)"}},
    {"RtfMarkupLeftAsText",
     CheckRtfEntries,
     {"{CO<sub>2</sub> </i>}\n"},
     {"0: Auszeichnung „<sub>“ steht als Text da", "0: Auszeichnung „</i>“ steht als Text da"}},

    // Text
    {"TextAcceptsUtf8",
     CheckTextEntries,
     {"M\xC3\xBCller K: \xCE\xB1-Synuclein \xE2\x89\xA4 5 \"quoted\" a < b & c.\n\tNote\r\n"},
     {}},
    {"TextControlBadUtf8AndMarkup",
     CheckTextEntries,
     {"a\x01 b\n", "bad \xC3( end\n", "10<SUP>5</SUP>\n"},
     {"0: Steuerzeichen 0x01", "1: ungültiges UTF-8", "2: Auszeichnung „<SUP>“ steht als Text da"}},
};

// CaseName names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(Formats, EntryChecksTest, ::testing::ValuesIn(kCases), CaseName<Case>);

TEST(EntryChecksSpotTest, ProblemNamesTheTextAroundIt)
{
  const std::vector<EntryProblem> problems = CheckBibTeXEntries(
      {"@article{K,\n  note = {Coverage reached 87% in Germany and far more elsewhere}\n}\n"});
  ASSERT_EQ(problems.size(), 1u);
  // The spot quotes the text around the problem with an ellipsis at each end; here it starts at
  // the brace that opens the field value.
  EXPECT_EQ(problems[0].spot, "bei „…{Coverage reached 87% in Germany and far…“");
  // A raw "%" is a fault wherever it stands, so it is not marked fieldOnly.
  EXPECT_FALSE(problems[0].fieldOnly);
}

TEST(EntryChecksSpotTest, TieAndUnknownCommandAreFaultsOnlyFromFields)
{
  const std::vector<EntryProblem> problems =
      CheckBibTeXEntries({"@article{K,\n  note = {a~b \\mymacro}\n}\n"});
  ASSERT_EQ(problems.size(), 2u);
  // Both the tie and the unknown command carry fieldOnly, matching the row that calls them faults
  // only when they come from fields.
  EXPECT_TRUE(problems[0].fieldOnly);
  EXPECT_TRUE(problems[1].fieldOnly);
}

}  // namespace
