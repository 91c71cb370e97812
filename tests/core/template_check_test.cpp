/*
 * Tests the template check in four steps. First, guessing a template's format, from its field
 * modifiers first and its file name second. Second, parsing command-line format names. Third,
 * CheckTemplate's findings for the old templates and small inline templates. Fourth, the report
 * text and RunTemplateCheck's outcome and error box. Findings are compared either by the Has
 * predicate or as the text from Listed, so a failed check prints every finding.
 */
#include "core/TemplateCheck.h"
#include "core/TemplateFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kOldTemplates = LEXORIA_TEST_DATA_DIR "/templates/";

// The separator comes first because CTemplateParts is built in member order: separator, then
// template block.
CTemplateParts Parts(const std::string& block, const std::string& separator = "; ")
{
  return {separator, block};
}

// Record and field must match exactly, but the message only by its start. This lets long messages
// carrying sample text be named by a prefix.
bool Has(const std::vector<TemplateFinding>& findings, const std::string& record,
         const std::string& field, const std::string& whatStart)
{
  return std::any_of(findings.begin(), findings.end(), [&](const TemplateFinding& f) {
    return f.record == record && f.field == field && f.what.starts_with(whatStart);
  });
}

// One "record | field | what" line per finding. An empty record or field leaves an empty column,
// as in the template's own findings.
std::string Listed(const std::vector<TemplateFinding>& findings)
{
  std::string text;
  for (const TemplateFinding& f : findings)
    text += f.record + " | " + f.field + " | " + f.what + "\n";
  return text;
}

struct GuessCase {
  std::string name;
  std::string text;
  std::string path;
  std::optional<TemplateFormat> expected;
};

class GuessTemplateFormatTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessTemplateFormatTest, ModifiersFirstThenFileName)
{
  const GuessCase& c = GetParam();
  EXPECT_EQ(GuessTemplateFormat(c.text, c.path), c.expected);
}

// A plain modifier counts only when no other modifier is present. Mixed modifiers fall back to the
// file name. Only the file's base name is read, in any letter case, so "My-HTM-List.sty" means
// HTML and a folder named "bib" does not count.
const GuessCase kGuessCases[] = {
    {"LatexModifierMeansBibTeX", "<BeginTemplate>{###TI|LaTeX###}<EndTemplate>", "/t/mine.sty",
     TemplateFormat::BibTeX},
    {"ModifierWinsOverFileName", "###TI|rtf### ###AU|rtf###", "/t/html.sty", TemplateFormat::Rtf},
    {"PlainBesideAnotherCountsForTheOther", "###URL|plain### ###TI|csv###", "x.sty",
     TemplateFormat::Csv},
    {"PlainAloneMeansText", "###TI|plain###", "x.sty", TemplateFormat::Text},
    {"MixedModifiersFallBackToFileName", "###TI|html### ###AU|latex###", "/t/refs.bib.sty",
     TemplateFormat::BibTeX},
    {"FileNameHtm", "###TI###", "/t/My-HTM-List.sty", TemplateFormat::Html},
    {"FileNameText", "###TI###", "text.sty", TemplateFormat::Text},
    {"FolderNameDoesNotCount", "###TI###", "/home/bib/mine.sty", std::nullopt},
    {"NeitherTells", "###TI### | latex ###", "mine.sty", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, GuessTemplateFormatTest, ::testing::ValuesIn(kGuessCases),
                         CaseName<GuessCase>);

TEST(ParseTemplateFormatTest, NamesOfTheCommandLine)
{
  EXPECT_EQ(ParseTemplateFormat("BibTeX"), TemplateFormat::BibTeX);
  EXPECT_EQ(ParseTemplateFormat("text"), TemplateFormat::Text);
  // "latex" works as a field modifier but is not a format name here.
  EXPECT_EQ(ParseTemplateFormat("latex"), std::nullopt);
}

// Today's shipped templates insert fields unescaped: each fails on the
// records that bring what its format cannot take as it is.
struct OldTemplateCase {
  std::string name;
  std::string file;
  TemplateFormat format;
  std::string record;
  std::string field;
  std::string whatStart;
};

class OldTemplatesTest : public ::testing::TestWithParam<OldTemplateCase> {};

TEST_P(OldTemplatesTest, FindingNamesRecordAndField)
{
  const OldTemplateCase& c = GetParam();
  std::string text;
  {
    std::ifstream in(kOldTemplates + c.file);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::vector<TemplateFinding> findings = CheckTemplate(SplitTemplate(text), c.format);
  EXPECT_TRUE(Has(findings, c.record, c.field, c.whatStart)) << Listed(findings);
}

const OldTemplateCase kOldCases[] = {
    {"BibTeXPercentInAbstract", "old-bibtex.sty", TemplateFormat::BibTeX,
     "1 (Prozentzeichen und & im Abstract)", "Note",
     "„%“ ohne Backslash bei „…{Coverage reached 87% in Germany"},
    {"BibTeXGreekLetter", "old-bibtex.sty", TemplateFormat::BibTeX,
     "3 (Griechische Buchstaben und Zeichen)", "Title",
     "Zeichen, die pdflatex nicht kennt: α (U+03B1), β (U+03B2), ≤ (U+2264) bei"},
    {"BibTeXBrace", "old-bibtex.sty", TemplateFormat::BibTeX, "2 (LaTeX-Sonderzeichen im Titel)",
     "Title", "„{“ ohne schließende Klammer"},
    {"CsvQuoteInTitle", "old-csv.sty", TemplateFormat::Csv,
     "4 (Anführungszeichen in Titel und Abstract)", "Title",
     "Anführungszeichen im Feld nicht verdoppelt"},
    {"HtmlAmpersand", "old-html.sty", TemplateFormat::Html, "1 (Prozentzeichen und & im Abstract)",
     "Note", "rohes „&“"},
    {"HtmlLessThan", "old-html.sty", TemplateFormat::Html, "3 (Griechische Buchstaben und Zeichen)",
     "Note", "rohes „<“"},
    {"RtfUmlaut", "old-rtf.sty", TemplateFormat::Rtf, "5 (Buchstaben jenseits von ASCII)", "Title",
     "Zeichen außerhalb von ASCII: Ü (U+00DC), ä (U+00E4), ã (U+00E3), ı (U+0131), ş (U+015F), à (U+00E0) bei"},
    {"TextMarkup", "old-text.sty", TemplateFormat::Text, "10 (Auszeichnungen wie <i> und <sup>)",
     "Title", "Auszeichnung „<i>“ steht als Text da"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OldTemplatesTest, ::testing::ValuesIn(kOldCases),
                         CaseName<OldTemplateCase>);

TEST(CheckTemplateTest, TemplatesOwnFaultOnceAndEachFieldsFaultWithItsRecord)
{
  // The template's own '%' is reported once, with empty record and field, and not again per
  // record. Using the year as the key gives duplicate keys for records that share a year.
  const std::vector<TemplateFinding> findings = CheckTemplate(
      Parts("@misc{Key###DP###,\n  note = {100% ###PG###}\n}\n"), TemplateFormat::BibTeX);
  // The template's own "%" shows once; the year makes keys that repeat.
  EXPECT_EQ(
      Listed(findings),
      " |  | „%“ ohne Backslash bei „…utral,   note = {100% Neutral} } “\n"
      "9 (gleicher Schlüssel wie der vorige Datensatz) | Year | "
      "Schlüssel „Key2001“ steht schon in einem früheren Eintrag\n"
      "12 (E-Seite und Zeitraum) | Year | Schlüssel „Key2020“ steht schon in einem früheren Eintrag\n");
}

// Two records with the same key: the second gets the key that the run
// proposes for a file that holds the first, so the template is not to blame.
TEST(CheckTemplateTest, KeysAreTheOnesTheRunProposes)
{
  EXPECT_EQ(Listed(CheckTemplate(Parts("@misc{###KEY###,\n}\n"), TemplateFormat::BibTeX)), "");
}

TEST(CheckTemplateTest, FieldsInsertedWhereTheyAreHarmlessGiveNoFinding)
{
  // Fields placed inside an attribute or a quoted CSV cell give no finding for these records.
  EXPECT_EQ(Listed(CheckTemplate(Parts("<p data-x=\"###DP###\">###PG### ###VI###</p>\n"),
                                 TemplateFormat::Html)),
            "");
  EXPECT_EQ(Listed(CheckTemplate(Parts("\"###DP###\",###VI###\n"), TemplateFormat::Csv)), "");
}

// The tie and unknown commands are LaTeX a template may use on purpose.
TEST(CheckTemplateTest, TemplatesOwnTieAndMacrosAreAccepted)
{
  const std::vector<TemplateFinding> findings = CheckTemplate(
      Parts("@misc{K###VI###,\n  note = {pp.~\\mypages{###DP###}}\n}\n"), TemplateFormat::BibTeX);
  EXPECT_EQ(Listed(findings), "");
}

TEST(CheckTemplateTest, ReportListsEachFindingUnderAHeader)
{
  const std::vector<TemplateFinding> findings = {
      {"", "", "„%“ ohne Backslash bei „50%“"},
      {"2 (x)", "Title", "rohes „&“"},
      {"3 (y)", "", "rohes „<“"},
  };
  // An empty record marks the template's own text, and an empty field marks several fields
  // together. Only the file's base name is shown. With no findings the report is a single
  // sentence.
  EXPECT_EQ(TemplateCheckReport("/t/a.sty", TemplateFormat::Html, findings),
            "Vorlage „a.sty“, Format HTML, 3 Probleme:\n"
            "Text der Vorlage: „%“ ohne Backslash bei „50%“\n"
            "Datensatz 2 (x), Feld Title: rohes „&“\n"
            "Datensatz 3 (y), mehrere Felder zusammen: rohes „<“");
  EXPECT_EQ(TemplateCheckReport("/t/a.sty", TemplateFormat::Html, {}), "Keine Probleme gefunden.");
}

struct RunCase {
  std::string name;
  std::string fileName;
  const char* content;  // null: no such file
  std::optional<TemplateFormat> format;
  TemplateCheckOutcome expected;
  std::string message;  // the box shown, or empty
};

class RunTemplateCheckTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTemplateCheckTest, OutcomeAndMessage)
{
  const RunCase& c = GetParam();
  CTempDir dir;
  // A null content writes no file, so the path does not exist.
  const std::string path = dir.File(c.fileName);
  if (c.content)
    std::ofstream(path, std::ios::binary) << c.content;
  CFakeMessageBox messages;
  std::string report;
  EXPECT_EQ(RunTemplateCheck(path, c.format, messages, report), c.expected);
  std::string expectedMessage = c.message;
  // "PATH" in the expected message stands for the temporary file's path, which is only known at
  // run time.
  if (const std::size_t at = expectedMessage.find("PATH"); at != std::string::npos)
    expectedMessage.replace(at, 4, path);
  if (c.message.empty()) {
    EXPECT_TRUE(messages.m_shown.empty());
  } else {
    ASSERT_EQ(messages.m_shown.size(), 1u);
    EXPECT_EQ(messages.m_shown[0].text, expectedMessage);
    EXPECT_EQ(messages.m_shown[0].title, "Fehler");
    // When an error box is shown, no report is produced.
    EXPECT_EQ(report, "");
  }
}

// In Clean, the text.sty name alone gives the Text format, and a year field raises nothing. In
// Findings, the format is given explicitly, and a title field in a text template is reported.
// NoTemplateBlock shows that upper-case block markers are not recognised. FormatUnknown arises
// when neither the name nor the placeholders name a format.
const RunCase kRunCases[] = {
    {"Clean", "text.sty", "<BeginTemplate>###DP###\n<EndTemplate>", std::nullopt,
     TemplateCheckOutcome::Clean, ""},
    {"Findings", "x.sty", "<BeginTemplate>###TI###\n<EndTemplate>", TemplateFormat::Text,
     TemplateCheckOutcome::Findings, ""},
    {"Missing", "none.sty", nullptr, std::nullopt, TemplateCheckOutcome::Unreadable,
     "Fehler beim Öffnen von \"PATH\"."},
    {"Empty", "text.sty", "", std::nullopt, TemplateCheckOutcome::Faulty,
     "Die Template-Datei ist fehlerhaft."},
    {"NoTemplateBlock", "text.sty", "<BEGINTEMPLATE>###TI###<ENDTEMPLATE>", std::nullopt,
     TemplateCheckOutcome::Faulty, "Die Template-Datei ist fehlerhaft."},
    {"FormatUnknown", "mine.sty", "<BeginTemplate>###TI###<EndTemplate>", std::nullopt,
     TemplateCheckOutcome::FormatUnknown,
     "Das Format der Vorlage „mine.sty“ ist nicht zu erkennen: Ihr Dateiname nennt es nicht "
     "(bibtex, html, csv, rtf, text), ihre Platzhalter auch nicht (z. B. ###TI|latex###)."},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunTemplateCheckTest, ::testing::ValuesIn(kRunCases),
                         CaseName<RunCase>);

}  // namespace
