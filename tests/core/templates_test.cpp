/*
 * Checks the shipped template files first for their shape, then for what they write. The shape
 * checks are one block of each kind, a description before the first marker, every placeholder
 * once, and a final line feed. TemplateOutputTest owns a temporary directory and a CFileAppender
 * whose state file lives there. WriteAll splits a template, builds sample records with that
 * template's separator in their author lists, and appends each one through WriteEntry. RunCommand
 * then hands the file to an outside reader (bibtool, tidy, Python's csv module or unrtf) and
 * captures its output and exit code. RealRecordsTest repeats the reader checks with records parsed
 * from Medline fixtures.
 */
#include "record/ArticleRecord.h"
#include "core/EntryWriter.h"
#include "core/TemplateFile.h"
#include "platform/FileAppender.h"
#include "import/ImportTools.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/RequiredProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <vector>

namespace {

using R = CArticleRecord;

// The field codes every shipped template must hold exactly once, written either as ###CODE### or
// as ###CODE| followed by a format.
const std::vector<std::string> kPlaceholders = {"AU", "KEY", "IP",  "TA", "LA", "NOTE",
                                                "PG", "TI",  "URL", "VI", "DP"};

// Reads a template straight from the source tree, so these checks see the files as shipped, not
// copies.
std::string TemplateText(const std::string& file)
{
  return ReadBytes(LEXORIA_SOURCE_DIR "/templates/" + file);
}

// Counts overlapping hits, because the search resumes one byte after each match rather than after
// its end: "aaa" holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& what)
{
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// Three records as the parsers deliver them: one from a summary (UTF-8
// authors, an entity in the title), one from a Medline file (abstract as
// the note), and one with no field at all.
std::vector<CArticleRecord> Records(const std::string& separator)
{
  // The separator is spliced into both author lists so that they match the template the records
  // are written with. The third record is default-constructed with every field empty, which is the
  // case the empty-record tests look at.
  return {
      MakeRecord({{&R::m_strAuthors, "Str\xC3\xB6her, U" + separator + "Ba\xC5\x9F, M"},
                  {&R::m_strCiteKey, "Str\xC3\xB6her2015"},
                  {&R::m_strIssue, "3"},
                  {&R::m_strJournal, "N Engl J Med"},
                  {&R::m_strLanguage, "English"},
                  {&R::m_strNote, "25970001"},
                  {&R::m_strPages, "209-11"},
                  {&R::m_strTitle, "Ebola virus disease in Guinea &amp; Sierra Leone."},
                  {&R::m_strURL, "http://dx.doi.org/10.1056/NEJMoa1411100"},
                  {&R::m_strVolume, "372"},
                  {&R::m_strYear, "2015"}}),
      MakeRecord({{&R::m_strAuthors, "de Hoon, M J L" + separator + "Chapman, B"},
                  {&R::m_strCiteKey, "de2009"},
                  {&R::m_strIssue, "11"},
                  {&R::m_strJournal, "Bioinformatics"},
                  {&R::m_strLanguage, "English"},
                  {&R::m_strNote, "The Biopython Project is a long-running distributed "
                                  "collaboration; about 50% of it is parsers"},
                  {&R::m_strPages, "1422-3"},
                  {&R::m_strTitle, "Biopython: freely available Python tools."},
                  {&R::m_strURL, "http://www.biopython.org"},
                  {&R::m_strVolume, "25"},
                  {&R::m_strYear, "2009"}}),
      CArticleRecord(),
  };
}

// ---- the shipped files are well-formed ----

class ShippedTemplateTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTemplateTest, OneBlockOfEachKindDescriptionAndEveryPlaceholderOnce)
{
  const std::string text = TemplateText(GetParam());
  // An empty text would make every later check fail for the same reason, so the test stops here.
  ASSERT_FALSE(text.empty()) << GetParam();
  for (const char* marker :
       {"<BeginSeparator>", "<EndSeparator>", "<BeginTemplate>", "<EndTemplate>"})
    EXPECT_EQ(Count(text, marker), 1u) << marker;
  // If one marker is missing, find returns npos, the largest size_t, so min picks the other
  // marker; if both are missing, the description check runs over the whole text.
  const std::size_t firstMarker =
      std::min(text.find("<BeginSeparator>"), text.find("<BeginTemplate>"));
  EXPECT_NE(text.substr(0, firstMarker).find("Lexoria template:"), std::string::npos);

  const CTemplateParts parts = SplitTemplate(text);
  // Every shipped template needs a separator, since WriteAll also uses it to build the author
  // lists.
  EXPECT_FALSE(parts.m_strSeparator.empty());
  // Each field once, bare or with a format.
  for (const std::string& name : kPlaceholders)
    EXPECT_EQ(Count(parts.m_strTemplate, "###" + name + "###") +
                  Count(parts.m_strTemplate, "###" + name + "|"),
              1u)
        << name;
  // Each entry must end in a line feed so that the next appended entry starts on a line of its
  // own.
  EXPECT_EQ(parts.m_strTemplate.back(), '\n');
}

// The generator cuts each file name at its first dot, so the runs are named bibtex, html and so
// on, as test names may not contain dots.
INSTANTIATE_TEST_SUITE_P(Files, ShippedTemplateTest,
                         ::testing::Values("bibtex.sty", "html.sty", "text.sty", "csv.sty",
                                           "rtf.sty"),
                         [](const auto& row) { return row.param.substr(0, row.param.find('.')); });

// ---- the files they write are read by real readers ----

struct CommandResult {
  // Stays -1 when popen fails or the child does not exit normally, for instance when it is killed
  // by a signal.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the command through the shell: stdout comes back through the pipe, and stderr is redirected
// into a file in the test directory and read back after the child ends. Paths are wrapped in
// single quotes so that directory names with blanks stay one argument.
CommandResult RunCommand(const std::string& command, const CTempDir& dir)
{
  const std::string errFile = dir.File("stderr.txt");
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>'" + errFile + "'").c_str(), "r");
  if (pipe == nullptr)
    return result;
  char buffer[4096];
  std::size_t n = 0;
  // Reads in 4096-byte chunks until fread returns 0 at end of output, appending exactly the n
  // bytes each call delivered.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.out.append(buffer, n);
  // pclose waits for the child, so stderr.txt is complete before it is read; the wait status is
  // decoded with WIFEXITED and WEXITSTATUS.
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadBytes(errFile);
  return result;
}

class TemplateOutputTest : public ::testing::Test {
protected:
  // Appends the records through the template to a new file; returns its path.
  std::string WriteAll(const std::string& templateFile, const std::string& targetName,
                       std::size_t recordCount = 3)
  {
    // Each call writes to a new file name in the same directory but shares m_appender with the
    // other calls of the test.
    const CTemplateParts parts = SplitTemplate(TemplateText(templateFile));
    const std::string path = m_dir.File(targetName);
    std::vector<CArticleRecord> records = Records(parts.m_strSeparator);
    // With recordCount 2 the empty third record is dropped, for tests that expect a reader to
    // accept the file without complaint; the default of 3 keeps it.
    records.resize(recordCount);
    for (const CArticleRecord& record : records) {
      // Each record gets its own fake message box; the write must finish as Written, so no record
      // may stop at a question.
      CFakeMessageBox box;
      EXPECT_EQ(
          WriteEntry(record, parts.m_strTemplate, parts.m_strSeparator, path, m_appender, box),
          WriteOutcome::Written);
    }
    return path;
  }

  CTempDir m_dir;
  // Members are built in declaration order, so m_dir exists before the appender asks it for the
  // path of its state file; swapping the two declarations would break that.
  CFileAppender m_appender{m_dir.File("state")};
};

TEST_F(TemplateOutputTest, BibtexFileIsReadByBibtoolWithoutComplaint)
{
  REQUIRE_PROGRAM("bibtool");
  // Two records only: the empty third record has no cite key, which bibtool reports, and this test
  // wants a silent run.
  const std::string path = WriteAll("bibtex.sty", "lit.bib", 2);
  const CommandResult result = RunCommand("bibtool -i '" + path + "'", m_dir);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // bibtool rewrites entry types as "@Article{", so each written entry is counted once in its
  // output.
  EXPECT_EQ(Count(result.out, "@Article{"), 2u) << result.out;
  EXPECT_NE(result.out.find("{Biopython: freely available Python tools.}"), std::string::npos)
      << result.out;
  // The bibtex template's separator is " and ", so the author list reaches bibtool in the form
  // BibTeX itself uses to separate names.
  EXPECT_NE(result.out.find("{de Hoon, M J L and Chapman, B}"), std::string::npos) << result.out;
}

TEST_F(TemplateOutputTest, BibtexEntryOfAnEmptyRecordLacksOnlyItsKey)
{
  REQUIRE_PROGRAM("bibtool");
  const std::string path = WriteAll("bibtex.sty", "lit.bib");
  const CommandResult result = RunCommand("bibtool -i '" + path + "'", m_dir);
  EXPECT_EQ(result.exitCode, 0);
  // With the empty record included, bibtool must print exactly one message, about the missing key;
  // every other field of that empty entry has to pass unremarked.
  EXPECT_EQ(Count(result.err, "*** BibTool"), 1u) << result.err;
  EXPECT_NE(result.err.find("Missing reference key"), std::string::npos) << result.err;
  EXPECT_EQ(Count(result.out, "@Article{"), 3u) << result.out;
}

TEST_F(TemplateOutputTest, HtmlFileIsCleanForTidyAsItStandsAndInsideAPage)
{
  REQUIRE_PROGRAM("tidy");
  const std::string path = WriteAll("html.sty", "lit.html", 2);
  const std::string body = ReadBytes(path);
  // Each record is one paragraph with the lexoria-entry class, so counting that opening tag counts
  // the entries.
  EXPECT_EQ(Count(body, "<p class=\"lexoria-entry\""), 2u);

  const CommandResult fragment =
      RunCommand("tidy -q -e --show-body-only yes '" + path + "'", m_dir);
  EXPECT_EQ(fragment.exitCode, 0) << fragment.err;
  EXPECT_EQ(fragment.err, "");

  const std::string page = m_dir.File("page.html");
  WriteBytes(page, "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                   "<title>Bibliography</title>\n</head>\n<body>\n" +
                       body + "</body>\n</html>\n");
  const CommandResult document = RunCommand("tidy -q -e '" + page + "'", m_dir);
  EXPECT_EQ(document.exitCode, 0) << document.err;
  EXPECT_EQ(document.err, "");
}

TEST_F(TemplateOutputTest, HtmlEntryOfAnEmptyRecordHasEmptyElementsButNoErrors)
{
  REQUIRE_PROGRAM("tidy");
  const std::string path = WriteAll("html.sty", "lit.html");
  const CommandResult result = RunCommand("tidy -q -e --show-body-only yes '" + path + "'", m_dir);
  // tidy exits with 1 when it prints warnings but no errors. The loop then walks stderr line by
  // line and requires every line to be a "trimming empty" warning, the warnings the empty third
  // record's elements produce.
  EXPECT_EQ(result.exitCode, 1);  // warnings only
  EXPECT_EQ(result.err.find("Error"), std::string::npos) << result.err;
  for (std::size_t start = 0; start < result.err.size();) {
    const std::size_t end = result.err.find('\n', start);
    const std::string line = result.err.substr(start, end - start);
    EXPECT_NE(line.find("trimming empty"), std::string::npos) << line;
    start = end + 1;
  }
}

TEST_F(TemplateOutputTest, CsvFileParsesStrictlyIntoTheRecordsFields)
{
  REQUIRE_PROGRAM("python3");
  // All three records are written, so the expected rows built from Records("; ") match only while
  // the csv template's separator is "; ". The empty record must come back as a row of eleven empty
  // fields joined by ten bars.
  const std::string path = WriteAll("csv.sty", "lit.csv");
  // The Python script is one single-quoted argument with embedded line feeds. strict=True makes
  // the csv reader raise on badly quoted fields, which shows up as a nonzero exit code and text on
  // stderr. newline="" hands line ends inside quoted fields to the reader untouched.
  const CommandResult result =
      RunCommand("python3 -c 'import csv,sys\n"
                 "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
                 "    for row in csv.reader(f, strict=True):\n"
                 "        print(\"|\".join(row))' '" +
                     path + "'",
                 m_dir);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  std::string expected;
  for (const CArticleRecord& record : Records("; "))
    expected += record.m_strCiteKey + "|" + record.m_strAuthors + "|" + record.m_strTitle + "|" +
                record.m_strJournal + "|" + record.m_strYear + "|" + record.m_strVolume + "|" +
                record.m_strIssue + "|" + record.m_strPages + "|" + record.m_strLanguage + "|" +
                record.m_strURL + "|" + record.m_strNote + "\n";
  EXPECT_EQ(result.out, expected);
}

// True when `text` is a sequence of complete RTF groups, each one a
// document of its own, with only line ends between them.
bool IsSequenceOfRtfDocuments(const std::string& text, std::size_t& documents)
{
  // Scans once while tracking brace depth. Between groups only CR and LF may stand, and each group
  // opened at depth 0 must start with "{\rtf1". A backslash skips the following byte so that
  // escaped braces do not change the depth. For example, "{\rtf1 a}\n{\rtf1 b}" gives 2 documents.
  // A stray closing brace, an unclosed group or a text without any group returns false.
  documents = 0;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0) {
      if (c == '\n' || c == '\r')
        continue;
      // Near the end of the text compare sees fewer than six bytes, which cannot equal the prefix,
      // so a truncated start is rejected as well.
      if (text.compare(i, 6, "{\\rtf1") != 0)
        return false;
      ++documents;
    }
    if (c == '\\')
      ++i;  // an escaped brace or backslash is text
    else if (c == '{')
      ++depth;
    else if (c == '}' && --depth < 0)
      return false;
  }
  return depth == 0 && documents > 0;
}

TEST_F(TemplateOutputTest, RtfFileIsASequenceOfDocumentsThatUnrtfReadsWhole)
{
  const std::string path = WriteAll("rtf.sty", "lit.rtf");
  std::size_t documents = 0;
  EXPECT_TRUE(IsSequenceOfRtfDocuments(ReadBytes(path), documents));
  // One document per record, the empty record included, so entries can be appended to an existing
  // RTF file without touching what is already there.
  EXPECT_EQ(documents, 3u);

  // The shape check above needs no outside program; only the unrtf part depends on it being
  // installed.
  REQUIRE_PROGRAM("unrtf");
  const CommandResult result = RunCommand("unrtf --text '" + path + "'", m_dir);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  // The title's "&amp;" is expected literally in unrtf's text output, because the record carries
  // it that way and the RTF template passes it on as text.
  EXPECT_NE(result.out.find("Ebola virus disease in Guinea &amp; Sierra Leone. N Engl J Med "
                            "2015;372(3):209-11. English."),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("de Hoon, M J L; Chapman, B: Biopython: freely available Python "
                            "tools. Bioinformatics 2009;25(11):1422-3."),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("about 50% of it is parsers"), std::string::npos) << result.out;
}

TEST_F(TemplateOutputTest, TextFileHoldsOneParagraphPerEntry)
{
  const std::string text = ReadBytes(WriteAll("text.sty", "lit.txt"));
  // The first paragraph runs up to and including the first blank line. It puts authors and title,
  // then journal, year, volume, issue and pages on one line, language, link and cite key on the
  // next, and the note on a line of its own.
  EXPECT_EQ(text.substr(0, text.find("\n\n") + 2),
            "Str\xC3\xB6her, U; Ba\xC5\x9F, M: Ebola virus disease in Guinea &amp; Sierra Leone. "
            "N Engl J Med 2015;372(3):209-11.\n"
            "Language: English. Link: http://dx.doi.org/10.1056/NEJMoa1411100 "
            "[Str\xC3\xB6her2015]\n25970001\n\n");
  // Every entry has a language line, even the empty record, whose line reads "Language: " followed
  // by nothing.
  EXPECT_EQ(Count(text, "\nLanguage: "), 3u);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  // Line ends in the text output are LF only.
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

// ---- real Medline records ----

// Every Medline fixture, read and formatted as a conversion run does.
std::vector<CArticleRecord> RealRecords(const std::string& separator)
{
  // Every Medline fixture except SOURCES.md is parsed with the template's separator, and the
  // authors then go through FormatAuthorList as in a conversion. directory_iterator gives no fixed
  // order, so the checks below do not depend on the order of the records.
  const CImportTools tools;
  std::vector<CArticleRecord> records;
  for (const auto& entry : std::filesystem::directory_iterator(LEXORIA_TEST_DATA_DIR "/medline")) {
    if (entry.path().filename() == "SOURCES.md")
      continue;
    CArticleRecord record;
    tools.ParseMedline(ReadBytes(entry.path().string()), record, separator);
    record.m_strAuthors = tools.FormatAuthorList(record.m_strAuthors, separator);
    records.push_back(record);
  }
  return records;
}

// What the readers accept for hand-made records they must accept for real ones.
class RealRecordsTest : public TemplateOutputTest {
protected:
  std::string WriteRealRecords(const std::string& templateFile, const std::string& targetName)
  {
    const CTemplateParts parts = SplitTemplate(TemplateText(templateFile));
    const std::string path = m_dir.File(targetName);
    // m_records is replaced on each call, so after every write it matches the file just written,
    // and the later size comparisons refer to that file.
    m_records = RealRecords(parts.m_strSeparator);
    for (const CArticleRecord& record : m_records) {
      CFakeMessageBox box;
      EXPECT_EQ(
          WriteEntry(record, parts.m_strTemplate, parts.m_strSeparator, path, m_appender, box),
          WriteOutcome::Written);
    }
    return path;
  }
  std::vector<CArticleRecord> m_records;
};

TEST_F(RealRecordsTest, BibtoolTidyAndUnrtfAcceptThem)
{
  for (const char* reader : {"bibtool", "tidy", "unrtf"})
    REQUIRE_PROGRAM(reader);
  const std::string bibFile = WriteRealRecords("bibtex.sty", "lit.bib");
  // At least five fixtures must be present, so that an empty or thinned-out data folder cannot
  // pass unnoticed.
  ASSERT_GE(m_records.size(), 5u);
  const CommandResult bib = RunCommand("bibtool -i '" + bibFile + "'", m_dir);
  EXPECT_EQ(bib.err, "");
  // Unlike the hand-made records, real ones all carry a cite key, so bibtool must accept every
  // entry without a message.
  EXPECT_EQ(Count(bib.out, "@Article{"), m_records.size());

  const std::string htmlFile = WriteRealRecords("html.sty", "lit.html");
  const CommandResult html =
      RunCommand("tidy -q -e --show-body-only yes '" + htmlFile + "'", m_dir);
  EXPECT_EQ(html.exitCode, 0) << html.err;
  EXPECT_EQ(html.err, "");

  const std::string rtfFile = WriteRealRecords("rtf.sty", "lit.rtf");
  std::size_t documents = 0;
  EXPECT_TRUE(IsSequenceOfRtfDocuments(ReadBytes(rtfFile), documents));
  // One RTF document must come out per parsed record.
  EXPECT_EQ(documents, m_records.size());
  const CommandResult rtf = RunCommand("unrtf --text '" + rtfFile + "'", m_dir);
  EXPECT_EQ(rtf.exitCode, 0);
  // The file declares Windows-1252, so only keys in ASCII come out as written.
  for (const CArticleRecord& record : m_records) {
    const std::string& key = record.m_strCiteKey;
    // Masking each byte with 0x80 finds non-ASCII bytes whether char is signed or not.
    if (std::all_of(key.begin(), key.end(), [](char c) { return (c & 0x80) == 0; })) {
      EXPECT_NE(rtf.out.find("[" + key + "]"), std::string::npos) << key;
    }
  }
}

}  // namespace
