/*
 * Checks that the sources which read many records at once give one SourceRecord per record, each
 * equal to what the single-record parser gives for that record's text alone. For Medline text,
 * CMedlineRecordSource is compared with the pieces of SplitMedlineRecords parsed by ParseMedline.
 * CountMedlineRecords is checked against the number of pieces at each vector width, and the PMID
 * and DOI attached to each record are checked too. For ESummary XML, ReadSummaryRecords is
 * compared with the pieces of SplitDocSums parsed by ParseSummary. DOI cases check the URL built
 * from AID and LID lines, and that both sources link a DOI alike.
 */
#include "import/DocSumSplitter.h"
#include "import/ImportTools.h"
#include "import/MedlineRecords.h"
#include "import/RecordSource.h"
#include "import/SourceRecords.h"
#include "settings/ImportSchema.h"
#include "tests/support/CaseName.h"
#include "tests/support/MedlineCutByHand.h"
#include "tests/support/ReadAllRecords.h"
#include "tests/support/SameAsReference.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

using R = CArticleRecord;

// Reads a fixture under the medline test data directory; the export test asserts that the result
// is non-empty before using it.
std::string MedlineFixture(const std::string& name)
{
  return ReadBytes(LEXORIA_TEST_DATA_DIR "/medline/" + name);
}

// One export file and its record count, which Count, the records read and the hand-cut pieces must
// all equal.
struct ExportCase {
  const char* file;
  std::size_t records;
};

// gtest names may hold only letters, digits and underscores, so every other byte becomes '_', as
// "biopython_pubmed_result2.txt" gives "biopython_pubmed_result2_txt"; the cast keeps isalnum away
// from negative char values.
std::string FileCaseName(const testing::TestParamInfo<ExportCase>& row)
{
  std::string name = row.param.file;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
}

class MedlineExportTest : public testing::TestWithParam<ExportCase> {};

// Each record of an export becomes an entry of its own, the same as that
// record converted alone; a one-record file reads exactly as it always did.
TEST_P(MedlineExportTest, GivesEachRecordAsIfAlone)
{
  const std::string text = MedlineFixture(GetParam().file);
  ASSERT_FALSE(text.empty());
  const CImportTools tools;
  // The same " and " separator goes to ParseMedline below, so joined values compare byte for byte.
  CMedlineRecordSource source(tools, text, " and ");
  // Count is asked before any record is read, so it must not depend on reading.
  EXPECT_EQ(source.Count(), GetParam().records);
  const std::vector<SourceRecord> records = ReadAllRecords(source);
  // CutMedlineByHand gives the expected pieces by a route independent of SplitMedlineRecords.
  const std::vector<std::string> alone = CutMedlineByHand(text);
  ASSERT_EQ(records.size(), GetParam().records);
  ASSERT_EQ(alone.size(), GetParam().records);

  std::set<std::string> pmids;
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A fresh record for each piece, so no field of an earlier record can carry over into the
    // expectation.
    CArticleRecord expected;
    tools.ParseMedline(alone[i], expected, " and ");
    EXPECT_EQ(DescribeRecord(records[i].record), DescribeRecord(expected)) << "record " << i;
    EXPECT_EQ(records[i].doi, MedlineDoi(alone[i]));
    pmids.insert(records[i].pmid);
  }
  // The set drops duplicates, so equal sizes mean that no two records share a PMID; the next line
  // rules out an empty one.
  EXPECT_EQ(pmids.size(), records.size()) << "every record names its own article";
  EXPECT_EQ(pmids.count(""), 0U);

  // Concatenating the pieces must rebuild the text byte for byte, CR bytes of the CRLF files
  // included, so splitting neither drops nor repeats anything.
  std::string joined;
  for (const std::string_view piece : SplitMedlineRecords(text))
    joined += piece;
  EXPECT_EQ(joined, text);
}

// The CRLF files cover "\r\n" line ends, and the one-record files cover the case where the whole
// file is a single record.
INSTANTIATE_TEST_SUITE_P(
    RealExports, MedlineExportTest,
    testing::Values(ExportCase{"biopython_pubmed_result2.txt", 4},
                    ExportCase{"pybliographer_pubmed_7records_2001_UI.med", 7},
                    ExportCase{"rayyan_example1_10records_crlf.nbib", 10},
                    ExportCase{"synthesisr_PubMed_example_3records.txt", 3},
                    ExportCase{"zotero_MEDLINEnbib_case2_pmid8692918_and_book_chapter.txt", 2},
                    ExportCase{"biopython_pubmed_result4.txt", 1},
                    ExportCase{"zotero_MEDLINEnbib_case4_pmid25744111.txt", 1},
                    ExportCase{"zotero_MEDLINEnbib_case9_pmid36216673_crlf.txt", 1}),
    FileCaseName);

TEST(MedlineRecordsTest, TextBeforeTheFirstRecordBelongsToIt)
{
  // The lead TI line has no PMID line before it, so it joins the first record, and the blank line
  // after record 1 stays with that record.
  const std::string text = "TI  - Lead\n\nPMID- 1\nTI  - One\n\nPMID- 2\nTI  - Two\n";
  const std::vector<std::string_view> pieces = SplitMedlineRecords(text);
  ASSERT_EQ(pieces.size(), 2U);
  EXPECT_EQ(pieces[0], "TI  - Lead\n\nPMID- 1\nTI  - One\n\n");
  EXPECT_EQ(pieces[1], "PMID- 2\nTI  - Two\n");
  // No record line at all: the whole text, once.
  EXPECT_EQ(SplitMedlineRecords("TI  - Only\n").size(), 1U);
  // Even empty text is one piece, so a source over "" still holds one record.
  EXPECT_EQ(SplitMedlineRecords("").size(), 1U);
}

// Records are counted in one quick pass, then cut and read one at a time,
// each into the record that held the one before: still the pieces
// SplitMedlineRecords gives, each read as ParseMedline reads it alone.
TEST(MedlineRecordsTest, ReadingCutsWhereSplittingCuts)
{
  // Each added line is about 33 bytes, so the abstract comes to roughly 20,000 bytes in one
  // record.
  std::string longAbstract = "AB  - Start";  // longer than a reader looks ahead
  for (int line = 0; line < 600; ++line)
    longAbstract += "\n      line " + std::to_string(line) + " of a long abstract";
  // The four fixtures are joined with nothing between them, giving one text of 23 records.
  std::string allExports;
  for (const char* file : {"biopython_pubmed_result2.txt", "rayyan_example1_10records_crlf.nbib",
                           "zotero_MEDLINEnbib_case2_pmid8692918_and_book_chapter.txt",
                           "pybliographer_pubmed_7records_2001_UI.med"})
    allExports += MedlineFixture(file);
  // Cases include a record line with no value and no line end, a leading blank line, CRLF, lines
  // that start with a blank or lack the blank after "PMID-", and "PMID- " inside values and
  // continuation lines. Whatever splitting decides for these, reading must agree.
  const std::string texts[] = {
      "",
      "TI  - Only\n",
      "PMID- ",
      "\nPMID- 1\nTI  - After a blank first line\n",
      "TI  - Lead\n\nPMID- 1\nTI  - One\n\nPMID- 2\nTI  - Two\nAID - 10.1/two [doi]\n",
      "PMID- 1\r\nTI  - One\r\n\r\nPMID- 2\r\nTI  - Two",
      "PMID- 1\n PMID- 2\nPMID-3\nPMID- 4\n",
      "PMID- 1\nTI  - Cites PMID- 2\nAB  - Wraps\n      PMID- 3 on.\nPMID- 4\nTI  - Four",
      "PMID- 1\n" + longAbstract + ".\nPMID- 2\nTI  - Two\n",
      // Every field, then records with fewer: nothing may stay from the one before.
      "PMID- 1\nTI  - One.\nAB  - Abstract.\nAU  - Smith J\nCN  - Group\nDP  - 2001 Jan\n"
      "TA  - J\nVI  - 1\nIP  - 2\nPG  - 3-4\nLA  - eng\nURL http://a.org/1\n"
      "AID - 10.1/one [doi]\n\nPMID- 2\n\nPMID- 3\nLID - 10.1/three [doi]\nPMID- 4\n",
      allExports,
  };
  const CImportTools tools;
  for (const std::string& text : texts) {
    CMedlineRecordSource source(tools, text, " and ");
    const std::vector<SourceRecord> records = ReadAllRecords(source);
    const std::vector<std::string_view> pieces = SplitMedlineRecords(text);
    // Count must equal the number of pieces for every text, the empty one included.
    EXPECT_EQ(source.Count(), pieces.size()) << text;
    ASSERT_EQ(records.size(), pieces.size()) << text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      CArticleRecord alone;
      tools.ParseMedline(std::string(pieces[i]), alone, " and ");
      EXPECT_EQ(DescribeRecord(records[i].record), DescribeRecord(alone)) << text;
      // The PMID and DOI carried with each record are what MedlinePmid and MedlineDoi find in its
      // piece alone.
      EXPECT_EQ(records[i].pmid, MedlinePmid(pieces[i])) << text;
      EXPECT_EQ(records[i].doi, MedlineDoi(pieces[i])) << text;
    }
  }
}

// The quick count looks at a vector of bytes at a time: a record line at
// every place of a vector, cut short by the end of the text, among bytes
// that begin one but go on otherwise, counts as splitting counts it, with
// every width this processor can take.
TEST(MedlineRecordsTest, CountsAsSplittingCuts)
{
  // Fillers form background bytes that start like a record line but are not one. Sizes 0 to 130
  // reach past two 64-byte vectors. The record line is pasted at every offset and then cut back to
  // size. For example, filler "x" at size 5 with at=2 gives "xx\nPM".
  const std::string fillers[] = {"x", "\n", "\nP", "\nPMID-", "P\nPMID "};
  const std::string recordLine = "\nPMID- 1";
  std::vector<std::string> texts;
  for (const std::string& filler : fillers) {
    for (std::size_t size = 0; size <= 130; ++size) {
      std::string plain;
      while (plain.size() < size)
        plain += filler;
      plain.resize(size);
      texts.push_back(plain);
      for (std::size_t at = 0; at < size; ++at) {
        std::string text = plain;
        text.replace(at, recordLine.size(), recordLine);
        text.resize(size);
        texts.push_back(text);
        // A second record line, in a later vector.
        if (at + 20 < size) {
          text.replace(at + 20, recordLine.size(), recordLine);
          text.resize(size);
          texts.push_back(text);
        }
      }
    }
  }
  texts.push_back(ReadBytes(LEXORIA_TEST_DATA_DIR "/medline/rayyan_example1_10records_crlf.nbib"));
  using Width = CByteStops::Width;
  // The count at each width allowed by CByteStops::Widest() must equal the number of pieces
  // SplitMedlineRecords gives.
  ExpectSameAsReference(
      WidthsUpTo(CByteStops::Widest(),
                 {Width::Byte, Width::Vector16, Width::Vector32, Width::Vector64}),
      texts, [](const std::string& text, Width width) { return CountMedlineRecords(text, width); },
      [](const std::string& text) { return SplitMedlineRecords(text).size(); });
}

// A line that follows one of a tag nothing reads is read as a text's first
// line is, whatever its first two bytes: the same fields, PMID, DOI and
// records. The continuation line behind it belongs to it or to nothing.
TEST(MedlineRecordsTest, LineAfterUnreadTagReadsAsFirstLine)
{
  const CImportTools tools;
  // Each body completes some two-byte prefixes into a real tag line: "AI" with "D - 10.1/x [doi]"
  // makes an AID line, "PM" with "ID- 7" a PMID line, "UR" with "L" a URL line. All 65,536
  // prefixes are tried with each body.
  const std::string bodies[] = {"  - v", "D - 10.1/x [doi]", "ID- 7", "L"};
  const std::string tail = "\n      w\n";
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      for (const std::string& body : bodies) {
        const std::string line =
            std::string{static_cast<char>(first), static_cast<char>(second)} + body;
        CArticleRecord alone;
        CArticleRecord after;
        tools.ParseMedline(line + tail, alone, " and ");
        // A preceding MH line must change nothing in how the line and its continuation are read.
        tools.ParseMedline("MH  - m\n" + line + tail, after, " and ");
        ASSERT_EQ(DescribeRecord(after), DescribeRecord(alone)) << line;
        // Behind a value, the line is no continuation of it.
        CArticleRecord behind;
        tools.ParseMedline("TI  - t\n" + line + tail, behind, " and ");
        // The expected title is "t" joined to whatever the line alone put into the title, as "TI
        // - v" gives "t and v".
        alone.m_strTitle = alone.m_strTitle.empty() ? "t" : "t and " + alone.m_strTitle;
        ASSERT_EQ(DescribeRecord(behind), DescribeRecord(alone)) << line;

        // Behind an open value the line is always looked at.
        const auto open = ReadAllMedlineRecords("PMID- 1\nTI  - t\n" + line + tail, "");
        const auto closed = ReadAllMedlineRecords("PMID- 1\nMH  - m\n" + line + tail, "");
        ASSERT_EQ(closed.size(), open.size()) << line;
        for (std::size_t i = 0; i < open.size(); ++i) {
          ASSERT_EQ(closed[i].pmid, open[i].pmid) << line;
          ASSERT_EQ(closed[i].doi, open[i].doi) << line;
        }
      }
    }
  }
}

// A case name for CaseName, the Medline text, and the URL expected in m_strURL.
struct DoiCase {
  const char* name;
  std::string text;
  std::string url;
};

class MedlineDoiTest : public testing::TestWithParam<DoiCase> {};

TEST_P(MedlineDoiTest, GivesTheUrl)
{
  CArticleRecord record;
  CImportTools().ParseMedline(GetParam().text, record, " and ");
  EXPECT_EQ(record.m_strURL, GetParam().url);
}

// An AID doi line wins over a LID doi line in either order, the first AID doi wins, and a URL line
// wins over both. Blanks and tabs around the value are dropped, and a mark with only blanks before
// it counts as no DOI, so LID is used.
const DoiCase kDoiCases[] = {
    {"AidDoi", "AID - S0048(17)30912-9 [pii]\nAID - 10.1016/j.x.2017.04.075 [doi]\n",
     "http://dx.doi.org/10.1016/j.x.2017.04.075"},
    {"AidBeforeLid", "LID - 10.1/lid [doi]\nAID - 10.1/aid [doi]\n", "http://dx.doi.org/10.1/aid"},
    {"LidWhenNoAidDoi", "LID - 10.1/lid [doi]\nAID - 10.1/aid [pii]\n",
     "http://dx.doi.org/10.1/lid"},
    {"FirstDoiLine", "AID - 10.1/first [doi]\nAID - 10.1/second [doi]\n",
     "http://dx.doi.org/10.1/first"},
    {"CrLf", "PMID- 1\r\nAID - 10.1/crlf [doi]\r\n", "http://dx.doi.org/10.1/crlf"},
    {"UrlLineWins", "URLhttp://example.org/a\nAID - 10.1/aid [doi]\n", "http://example.org/a"},
    {"NoDoi", "AID - S0048(17)30912-9 [pii]\nLID - 123 [pii]\n", ""},
    {"MarkOnlyNoValue", "AID - [doi]\n", ""},
    {"BlanksAndTabsAround", "AID - \t 10.1/b \t[doi] \r\n", "http://dx.doi.org/10.1/b"},
    {"BlanksOnlyBeforeMark", "AID -  \t [doi]\nLID - 10.1/lid [doi]\n",
     "http://dx.doi.org/10.1/lid"},
};

INSTANTIATE_TEST_SUITE_P(Lines, MedlineDoiTest, testing::ValuesIn(kDoiCases), CaseName<DoiCase>);

CImportSchema DefaultSchema()
{
  CImportSchema schema;
  schema.SetDefaults();
  return schema;
}

// With an empty title no Item is written, and the DocSum holds only its Id.
std::string DocSum(const std::string& id, const std::string& title)
{
  std::string items;
  if (!title.empty())
    items = "<Item Name=\"Title\" Type=\"String\">" + title + "</Item>";
  return "<DocSum><Id>" + id + "</Id>" + items + "</DocSum>\n";
}

TEST(SummaryRecordsTest, OneRecordPerDocSumThatHoldsAField)
{
  const CImportTools tools;
  // DocSum 12 has no field and gives no record, so record 13 comes second. "First." loses its
  // final dot.
  const std::string document = "<eSummaryResult>\n" + DocSum("11", "First.") + DocSum("12", "") +
                               DocSum("13", "Third") + "</eSummaryResult>\n";
  const std::vector<SourceRecord> records =
      ReadSummaryRecords(tools, document, DefaultSchema(), " and ");
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].pmid, "11");
  EXPECT_EQ(records[0].record.m_strTitle, "First");
  EXPECT_EQ(records[1].pmid, "13");
  EXPECT_EQ(records[1].record.m_strTitle, "Third");
}

TEST(SummaryRecordsTest, RealAnswerGivesEachDocSumAsIfAlone)
{
  const CImportTools tools;
  const CImportSchema schema = DefaultSchema();
  const std::string document =
      ReadBytes(LEXORIA_TEST_DATA_DIR "/esummary/jds_nejm_esummary_20records_utf8.xml");
  const std::vector<SourceRecord> records = ReadSummaryRecords(tools, document, schema, " and ");
  // The record pieces from SplitDocSums, each parsed alone, are the reference for the 20 records.
  const std::vector<DocSumPiece> pieces = SplitDocSums(document);
  ASSERT_EQ(records.size(), 20U);
  ASSERT_EQ(pieces.size(), 20U);
  for (std::size_t i = 0; i < records.size(); ++i) {
    CArticleRecord alone;
    tools.ParseSummary(pieces[i].document, alone, schema, " and ");
    EXPECT_EQ(DescribeRecord(records[i].record), DescribeRecord(alone));
    EXPECT_EQ(records[i].pmid, pieces[i].id);
  }
}

TEST(SummaryRecordsTest, DocumentWithoutDocSumIsReadWhole)
{
  const CImportTools tools;
  const std::string bare = "<Item Name=\"Title\" Type=\"String\">Bare</Item>";
  const std::vector<SourceRecord> records =
      ReadSummaryRecords(tools, bare, DefaultSchema(), " and ");
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].record.m_strTitle, "Bare");
  // An answer without DocSum whose text matches no field gives no record at all.
  EXPECT_TRUE(ReadSummaryRecords(tools, "<eSummaryResult><ERROR>x</ERROR></eSummaryResult>",
                                 DefaultSchema(), " and ")
                  .empty());
}

}  // namespace

namespace {

// A DOI gives the same link, and is known as the same article, whether it
// came from a Medline file or from an ESummary answer.
TEST(SourceRecordsDoiTest, BothSourcesLinkADoiAlike)
{
  const CImportTools tools;
  // The same DOI arrives as an AID doi line and as a doi Item. Both give the same URL, and both
  // keep the DOI without the resolver prefix in the doi member.
  const std::vector<SourceRecord> medline =
      ReadAllMedlineRecords("PMID- 7\nTI  - T\nAID - 10.1/Same [doi]\n");
  const std::vector<SourceRecord> summary = ReadSummaryRecords(
      tools, "<DocSum><Id>7</Id><Item Name=\"doi\" Type=\"String\">10.1/Same</Item></DocSum>",
      DefaultSchema(), " and ");
  ASSERT_EQ(medline.size(), 1U);
  ASSERT_EQ(summary.size(), 1U);
  EXPECT_EQ(medline[0].record.m_strURL, "http://dx.doi.org/10.1/Same");
  EXPECT_EQ(summary[0].record.m_strURL, medline[0].record.m_strURL);
  EXPECT_EQ(summary[0].doi, "10.1/Same");
  EXPECT_EQ(medline[0].doi, summary[0].doi);
}

}  // namespace
