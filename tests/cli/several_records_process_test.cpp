// lexoria-cli run as a program over several records: Medline exports, a list
// of PMIDs fetched from the fake service, and articles already in the target.
#include "tests/support/CaseName.h"
#include "tests/support/CliProcess.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/MedlineCutByHand.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kMedlineDir = LEXORIA_TEST_DATA_DIR "/medline/";
const std::string kBibTeX = LEXORIA_SOURCE_DIR "/templates/bibtex.sty";
// Notice expected on standard error when the target file already holds the article and --yes lets
// the conversion append it anyway.
constexpr const char* kAlreadyThere =
    "lexoria-cli convert: the article is already in the target file; "
    "appending it all the same (--yes)\n";

// Counts the matches of part in text. The search resumes one byte after each match, so overlapping
// matches count, e.g. "aa" in "aaa" gives 2.
std::size_t Occurrences(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Each test gets its own temporary folder, used both as the working directory and for the config
// file, so settings from one test never reach another.
class SeveralRecordsProcessTest : public testing::Test {
protected:
  CliProcessResult Run(const std::vector<std::string>& args)
  {
    return RunCliProcess(args, m_dir.Path().string(), m_dir.File("config"));
  }

  // `convert --medline` of `file` into `target`, answered by --yes.
  CliProcessResult ConvertInto(const std::string& file, const std::string& target)
  {
    return Run({"convert", "--medline", file, "--template", kBibTeX, "--target", target, "--yes"});
  }

  CTempDir m_dir;
};

// One Medline export file and the number of records it holds.
struct ExportCase {
  std::string name;
  std::string file;
  std::size_t records;
};

class MedlineExportProcessTest : public SeveralRecordsProcessTest,
                                 public testing::WithParamInterface<ExportCase> {};

// The export gives one entry per record, each the same as that record
// converted alone (into the same target, one after the other).
TEST_P(MedlineExportProcessTest, ConvertsEachRecordAsIfAlone)
{
  const ExportCase& c = GetParam();
  const CliProcessResult all = ConvertInto(kMedlineDir + c.file, m_dir.File("all.bib"));
  ASSERT_EQ(all.exitCode, 0) << all.err;
  EXPECT_EQ(all.out, "");
  // Standard error holds "\nrecord " one time fewer than the number of records.
  EXPECT_EQ(Occurrences(all.err, "\nrecord "), c.records - 1) << all.err;

  // The test's own cutter splits the export into one text per record. Each piece is written to a
  // file and converted into the same alone.bib, so that file grows in record order.
  const std::vector<std::string> pieces = CutMedlineByHand(ReadBytes(kMedlineDir + c.file));
  ASSERT_EQ(pieces.size(), c.records);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string piece = m_dir.File("record" + std::to_string(i) + ".txt");
    WriteBytes(piece, pieces[i]);
    const CliProcessResult alone = ConvertInto(piece, m_dir.File("alone.bib"));
    ASSERT_EQ(alone.exitCode, 0) << i << ": " << alone.err;
  }
  const std::string entries = ReadBytes(m_dir.File("all.bib"));
  // Converting the whole export must give, byte for byte, what the records give one at a time.
  EXPECT_EQ(entries, ReadBytes(m_dir.File("alone.bib")));
  // There is one @article{ entry per record; in the ArticleAndBookChapter case the book chapter
  // also yields one.
  EXPECT_EQ(Occurrences(entries, "@article{"), c.records);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, MedlineExportProcessTest,
    testing::Values(ExportCase{"Three", "synthesisr_PubMed_example_3records.txt", 3},
                    ExportCase{"Four", "biopython_pubmed_result2.txt", 4},
                    ExportCase{"Seven", "pybliographer_pubmed_7records_2001_UI.med", 7},
                    ExportCase{"TenCrLf", "rayyan_example1_10records_crlf.nbib", 10},
                    ExportCase{"ArticleAndBookChapter",
                               "zotero_MEDLINEnbib_case2_pmid8692918_and_book_chapter.txt", 2}),
    CaseName<ExportCase>);

TEST_F(SeveralRecordsProcessTest, YesAppendsAnArticleAgainAndSaysItWasThere)
{
  const std::string file = kMedlineDir + "zotero_MEDLINEnbib_case4_pmid25744111.txt";
  const CliProcessResult first = ConvertInto(file, m_dir.File("out.bib"));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find(kAlreadyThere), std::string::npos);
  const std::string once = ReadBytes(m_dir.File("out.bib"));

  // Converting the same file again into the same target prints the notice exactly once. The
  // earlier text stays as the start of the file, and a second entry follows it.
  const CliProcessResult second = ConvertInto(file, m_dir.File("out.bib"));
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(Occurrences(second.err, kAlreadyThere), 1U) << second.err;
  const std::string twice = ReadBytes(m_dir.File("out.bib"));
  EXPECT_EQ(twice.substr(0, once.size()), once);
  EXPECT_EQ(Occurrences(twice, "@article{"), 2U);
}

TEST_F(SeveralRecordsProcessTest, ShowPrintsEachRecordAsAloneWithABlankLineBetween)
{
  const std::string file = kMedlineDir + "synthesisr_PubMed_example_3records.txt";
  const CliProcessResult all = Run({"show", "--medline", file});
  ASSERT_EQ(all.exitCode, 0) << all.err;

  // Built by showing each record alone and joining the outputs with a single line feed, which
  // gives the blank line between two records.
  std::string expected;
  const std::vector<std::string> pieces = CutMedlineByHand(ReadBytes(file));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    WriteBytes(m_dir.File("piece.txt"), pieces[i]);
    const CliProcessResult alone = Run({"show", "--medline", m_dir.File("piece.txt")});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    expected += (i > 0 ? "\n" : "") + alone.out;
  }
  EXPECT_EQ(all.out, expected);
  // Three records give two joins, each a blank line followed by the Authors line that opens a
  // record.
  EXPECT_EQ(Occurrences(all.out, "\n\nAuthors\t"), 2U);
}

class SeveralPmidsProcessTest : public SeveralRecordsProcessTest {
protected:
  // Registers the two summaries with the fake service and stores its address template as the
  // Command setting in this test's config. This happens before any convert run reads the config.
  void SetUp() override
  {
    for (const char* id : {"11482001", "22144687"})
      ASSERT_TRUE(m_server.AddSummaryFile(id, std::string("esummary/by-id/") + id + ".xml"));
    ASSERT_EQ(Run({"settings", "--set", "Command", m_server.SummaryTemplate()}).exitCode, 0);
  }

  CFakeEutilsServer m_server;
};

TEST_F(SeveralPmidsProcessTest, FetchesEveryPmidWithOneRequest)
{
  const CliProcessResult result =
      Run({"convert", "--pmid", "11482001, 22144687", "--template", kBibTeX, "--stdout", "--yes"});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::vector<CFakeEutilsServer::LoggedRequest> requests = m_server.Requests();
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_EQ(requests[0].path, "/entrez/eutils/esummary.fcgi");
  // Both identifiers go out in one request, joined by a comma without the blank given on the
  // command line, and the entries come out in the order asked.
  EXPECT_EQ(requests[0].key, "11482001,22144687");
  EXPECT_EQ(Occurrences(result.out, "@article{"), 2U);
  EXPECT_LT(result.out.find("11482001"), result.out.find("22144687"));
}

TEST_F(SeveralPmidsProcessTest, NamesAnIdentifierThatFindsNothingAndGoesOn)
{
  const CliProcessResult result = Run(
      {"convert", "--pmid", "11482001 999 22144687", "--template", kBibTeX, "--stdout", "--yes"});

  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The unknown identifier 999 is named at the start of standard error, yet the run exits 0 and
  // still writes both entries that were found.
  EXPECT_EQ(result.err.rfind("Keine Datens\xC3\xA4tze gefunden f\xC3\xBCr \"999\".\n", 0), 0U)
      << result.err;
  EXPECT_EQ(Occurrences(result.out, "@article{"), 2U);
}

}  // namespace
