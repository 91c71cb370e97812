/*
 * Checks that SplitDocSums cuts an eSummary answer into one piece per DocSum element, each with
 * the text of its first Id. Table rows cover an empty or error answer (no pieces), text between
 * pieces being dropped, repeated ids kept twice, a DocSum without an Id getting an empty id, and a
 * piece cut off at the end running to the end of the text. A second test splits a real 20-record
 * answer and checks each piece against the fixture answer fetched for that id alone. Both texts
 * are parsed with ParseSummary, and the two records must come out the same.
 */
#include "record/ArticleRecord.h"
#include "import/DocSumSplitter.h"
#include "import/ImportTools.h"
#include "settings/ImportSchema.h"
#include "tests/support/CaseName.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads a file from the esummary fixture folder; name may include a subfolder, as in "by-id/".
std::string Fixture(const std::string& name)
{
  return ReadBytes(LEXORIA_TEST_DATA_DIR "/esummary/" + name);
}

struct SplitCase {
  std::string name;
  std::string answer;
  std::vector<DocSumPiece> expected;
};

class SplitDocSumsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDocSumsTest, GivesEachDocSumWithItsId)
{
  const std::vector<DocSumPiece> pieces = SplitDocSums(GetParam().answer);
  // The sizes are asserted before the loop so that indexing the expected list cannot run past its
  // end.
  ASSERT_EQ(pieces.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].id, GetParam().expected[i].id) << i;
    EXPECT_EQ(pieces[i].document, GetParam().expected[i].document) << i;
  }
}

// Pieces keep answer order, not id order, and IdOnlyInNextDocSum shows that a search for an Id
// stops at the end of its own DocSum.
INSTANTIATE_TEST_SUITE_P(
    Answers, SplitDocSumsTest,
    testing::ValuesIn(std::vector<SplitCase>{
        {"Empty", "", {}},
        {"ErrorAnswerHasNone", "<eSummaryResult><ERROR>Empty id list</ERROR></eSummaryResult>", {}},
        {"TwoInOrderTextBetweenDropped",
         "<r>\n<DocSum><Id>2</Id>b</DocSum>\n<DocSum><Id>1</Id>a</DocSum>\n</r>",
         {{"2", "<DocSum><Id>2</Id>b</DocSum>"}, {"1", "<DocSum><Id>1</Id>a</DocSum>"}}},
        {"SameIdTwice",
         "<DocSum><Id>7</Id>x</DocSum><DocSum><Id>7</Id>y</DocSum>",
         {{"7", "<DocSum><Id>7</Id>x</DocSum>"}, {"7", "<DocSum><Id>7</Id>y</DocSum>"}}},
        {"WithoutIdHasEmptyId",
         "<DocSum><Item>x</Item></DocSum>",
         {{"", "<DocSum><Item>x</Item></DocSum>"}}},
        // The id of one record is never taken from the next one.
        {"IdOnlyInNextDocSum",
         "<DocSum>a</DocSum><DocSum><Id>9</Id></DocSum>",
         {{"", "<DocSum>a</DocSum>"}, {"9", "<DocSum><Id>9</Id></DocSum>"}}},
        {"CutShortRunsToTheEnd",
         "<DocSum><Id>1</Id>a</DocSum><DocSum><Id>2</Id><Item",
         {{"1", "<DocSum><Id>1</Id>a</DocSum>"}, {"2", "<DocSum><Id>2</Id><Item"}}},
    }),
    CaseName<SplitCase>);

// Each record of a real many-record answer is exactly the DocSum of the
// one-record answer for its id, and reads to the same record.
TEST(SplitDocSums, RealAnswerGivesTheRecordsOfTheOneRecordAnswers)
{
  const std::vector<DocSumPiece> pieces =
      SplitDocSums(Fixture("jds_nejm_esummary_20records_utf8.xml"));
  // The first and last ids pin the order of the pieces against the order in the answer.
  ASSERT_EQ(pieces.size(), 20u);
  EXPECT_EQ(pieces.front().id, "25950269");
  EXPECT_EQ(pieces.back().id, "25946286");

  CImportSchema schema;
  // Default schema settings, so both parses map the summary fields the same way.
  schema.SetDefaults();
  for (const DocSumPiece& piece : pieces) {
    const std::string single = Fixture("by-id/" + piece.id + ".xml");
    // A missing one-record fixture fails here rather than giving a meaningless comparison below.
    ASSERT_FALSE(single.empty()) << piece.id;
    // The piece must appear byte for byte inside the one-record answer, so the splitter neither
    // trims nor rewrites the DocSum.
    EXPECT_NE(single.find(piece.document), std::string::npos) << piece.id;
    CArticleRecord fromPiece;
    CArticleRecord fromSingle;
    // The same schema and separator are used on both sides, so any difference in the records can
    // only come from the text each parse was given.
    CImportTools().ParseSummary(piece.document, fromPiece, schema, " and ");
    CImportTools().ParseSummary(single, fromSingle, schema, " and ");
    EXPECT_EQ(DescribeRecord(fromPiece), DescribeRecord(fromSingle)) << piece.id;
  }
}

}  // namespace
