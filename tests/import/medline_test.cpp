/*
 * Checks how ParseMedline fills a CArticleRecord from MEDLINE-format text. The table rows cover
 * tags at line start, wrapped continuation lines, the final period of titles and abstracts,
 * language codes, the cite key and text holding several records. The standalone tests cover
 * clearing of old fields, records larger than 64 KB, each language code alone, and long wrapped
 * abstracts in several records. Each row compares the whole record, so every field not listed must
 * come out empty.
 */
#include "record/ArticleRecord.h"
#include "import/ImportTools.h"
#include "tests/support/CaseName.h"
#include "tests/support/RecordBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using R = CArticleRecord;

// text is the MEDLINE input, and separator joins repeated tags. expected lists only the fields
// that should be filled.
struct MedlineCase {
  const char* name;
  std::string text;
  std::string separator;
  FieldValues expected;  // every other field is empty
};

class ParseMedlineTest : public testing::TestWithParam<MedlineCase> {};

TEST_P(ParseMedlineTest, FillsRecord)
{
  const MedlineCase& c = GetParam();
  CArticleRecord record;
  // A fresh record per row, so nothing carries over from another case.
  CImportTools().ParseMedline(c.text, record, c.separator);
  // Comparing the descriptions of both records covers every field at once, so an extra filled
  // field fails as surely as a wrong one.
  EXPECT_EQ(DescribeRecord(record), DescribeRecord(MakeRecord(c.expected)));
}

// The cite key is the first word of the first author plus the year: "Smith J" and "2002 Aug 15"
// give Smith2002, with no year it is just Smith, and with no author it is the year alone. The year
// is the first four bytes of DP, so "Summer 2002" gives "Summ". A continuation line needs exactly
// six leading blanks; further blanks are kept, so eight blanks give "A" + " " + "  b". Abstracts
// lose each final period, while joined titles lose only the last, as in "One. and Two".
const MedlineCase kMedlineCases[] = {
    // Authors, year and cite key.
    {"ThreeAuthors",
     "AU  - Smith J\nAU  - Doe A\nAU  - Roe B\nDP  - 2002 Aug 15\n",
     " and ",
     {{&R::m_strAuthors, "Smith J and Doe A and Roe B"},
      {&R::m_strCiteKey, "Smith2002"},
      {&R::m_strYear, "2002"}}},
    {"EmptySeparatorJoinsDirectly",
     "AU  - Smith J\nAU  - Doe A\nDP  - 2002\n",
     "",
     {{&R::m_strAuthors, "Smith JDoe A"},
      {&R::m_strCiteKey, "Smith2002"},
      {&R::m_strYear, "2002"}}},
    {"EmptyAuthorLineKeepsSeparators",
     "AU  - Smith J\nAU  - \nAU  - Doe A\n",
     " and ",
     {{&R::m_strAuthors, "Smith J and  and Doe A"}, {&R::m_strCiteKey, "Smith"}}},
    {"GroupAuthorsJoinInFileOrder",
     "CN  - COVID-19 Study Group\nAU  - Smith J\nCN  - MR CLEAN Investigators\nAU  - Doe A\n",
     "; ",
     {{&R::m_strAuthors, "COVID-19 Study Group; Smith J; MR CLEAN Investigators; Doe A"},
      {&R::m_strCiteKey, "COVID-19"}}},
    {"FullAuthorTagIsNotAuthor",
     "FAU - Smith, John\nAU  - Smith J\n",
     " and ",
     {{&R::m_strAuthors, "Smith J"}, {&R::m_strCiteKey, "Smith"}}},
    {"YearIsFirstFourBytes",
     "DP  - Summer 2002\n",
     " and ",
     {{&R::m_strYear, "Summ"}, {&R::m_strCiteKey, "Summ"}}},
    {"ShortYearStaysWhole",
     "DP  - 99\n",
     " and ",
     {{&R::m_strYear, "99"}, {&R::m_strCiteKey, "99"}}},
    {"NoAuthorsNoYearNoKey", "TA  - J Biol\n", " and ", {{&R::m_strJournal, "J Biol"}}},

    // Single-line tags.
    {"PlainTags",
     "VI  - 12\nIP  - 3 Pt 2\nPG  - 101-9\nTA  - Nature\n",
     " and ",
     {{&R::m_strVolume, "12"},
      {&R::m_strIssue, "3 Pt 2"},
      {&R::m_strPages, "101-9"},
      {&R::m_strJournal, "Nature"}}},
    {"ValuesNotTrimmed", "TA  -  J Biol \n", " and ", {{&R::m_strJournal, " J Biol "}}},
    {"LastLineWithoutLineFeed",
     "AU  - Smith J\nTA  - J Biol",
     " and ",
     {{&R::m_strAuthors, "Smith J"}, {&R::m_strCiteKey, "Smith"}, {&R::m_strJournal, "J Biol"}}},
    {"TagOnlyAtLineStart",
     "TI  - On TA  - and AU  - marks\n",
     " and ",
     {{&R::m_strTitle, "On TA  - and AU  - marks"}}},

    // Title and its final period.
    {"TitlePeriodRemoved", "TI  - A study of X.\n", " and ", {{&R::m_strTitle, "A study of X"}}},
    {"TitleOnlyPeriodKept", "TI  - .\n", " and ", {{&R::m_strTitle, "."}}},
    {"TitleWithoutPeriod", "TI  - A study of X\n", " and ", {{&R::m_strTitle, "A study of X"}}},

    // Continuation lines: the line break, the indent and the blanks ending the
    // line before become one blank.
    {"WrappedTitle",
     "TI  - A study\n      of X.\nPG  - 1-2\n",
     " and ",
     {{&R::m_strTitle, "A study of X"}, {&R::m_strPages, "1-2"}}},
    {"WrappedTitleTrailingBlanks",
     "TI  - A study   \n      of \n      X.\n",
     " and ",
     {{&R::m_strTitle, "A study of X"}}},
    {"DeeperIndentKeepsExtraBlanks", "TI  - A\n        b\n", " and ", {{&R::m_strTitle, "A   b"}}},
    {"FiveBlanksIsNoContinuation", "TI  - A\n     b\n", " and ", {{&R::m_strTitle, "A"}}},
    {"BlankLineEndsField", "TI  - A\n\n      b\n", " and ", {{&R::m_strTitle, "A"}}},
    {"ContinuationOfOtherTagIgnored",
     "AD  - Place\n      TA  - No\nTA  - Yes\n",
     " and ",
     {{&R::m_strJournal, "Yes"}}},
    {"WrappedRepeatedTag",
     "AU  - Smith\n      J\nAU  - Doe A\n",
     " and ",
     {{&R::m_strAuthors, "Smith J and Doe A"}, {&R::m_strCiteKey, "Smith"}}},

    // The abstract becomes the note, without its final period.
    {"AbstractWrapped",
     "AB  - First sentence. Second\n      sentence.\n",
     " and ",
     {{&R::m_strNote, "First sentence. Second sentence"}}},
    {"AbstractWithoutPeriodStopsAtNextTag",
     "AB  - No period\nTI  - T\nLA  - eng.\n",
     " and ",
     {{&R::m_strNote, "No period"}, {&R::m_strTitle, "T"}, {&R::m_strLanguage, "English."}}},
    {"AbstractOnlyLastPeriodRemoved", "AB  - Wait..\n", " and ", {{&R::m_strNote, "Wait."}}},
    {"EachAbstractLosesItsPeriod",
     "AB  - One.\nAB  - Two.\n",
     " and ",
     {{&R::m_strNote, "One and Two"}}},
    {"AbstractLineEndingInPeriodGoesOn",
     "AB  - One.\n      Two.\n",
     " and ",
     {{&R::m_strNote, "One. Two"}}},

    // Language codes, first occurrence of each, any case.
    {"LanguageUpperCase", "LA  - ENG\n", " and ", {{&R::m_strLanguage, "English"}}},
    {"LanguageUnknown", "LA  - jpn\n", " and ", {{&R::m_strLanguage, "jpn"}}},
    {"LanguageRepeated",
     "LA  - eng\nLA  - eng\n",
     " and ",
     {{&R::m_strLanguage, "English and eng"}}},
    {"LanguageAllCodes",
     "LA  - eng\nLA  - ger\nLA  - chi\nLA  - dut\nLA  - fre\nLA  - spa\n",
     ",",
     {{&R::m_strLanguage, "English,German,Chinese,Dutch,French,Spanish"}}},

    // "URL" starts a field only at the start of a line; the value is the rest.
    {"UrlLine", "URL - http://x.org/a\n", " and ", {{&R::m_strURL, " - http://x.org/a"}}},
    {"UrlInsideTextIgnored",
     "AB  - See URL http://x.org.\n",
     " and ",
     {{&R::m_strNote, "See URL http://x.org"}}},

    // Two records: every field joins both, the year and key come from the first.
    {"TwoRecords",
     "PMID- 1\nAU  - Smith J\nDP  - 2001\nTI  - One.\n\nPMID- 2\nAU  - Doe A\nDP  - 2002\nTI  - Two.\n",
     " and ",
     {{&R::m_strAuthors, "Smith J and Doe A"},
      {&R::m_strCiteKey, "Smith2001"},
      {&R::m_strTitle, "One. and Two"},
      {&R::m_strYear, "2001"}}},

    {"EmptyText", "", " and ", {}},
    {"NoKnownTag", "PMID- 1\nOWN - NLM\n      more\n", " and ", {}},
    {"TagsInCapitalsOnly",
     "au  - Low\nAu  - Mixed\nAU  - Up\nURL\n",
     " and ",
     {{&R::m_strAuthors, "Up"}, {&R::m_strCiteKey, "Up"}}},
};

// Language codes are replaced in the joined value and only at their first place: two "eng" lines
// give "English and eng". A URL line's value is everything after the three letters, including " -
// ".
INSTANTIATE_TEST_SUITE_P(Cases, ParseMedlineTest, testing::ValuesIn(kMedlineCases),
                         CaseName<MedlineCase>);

TEST(ParseMedline, OverwritesEveryFieldOfThePreviousRecord)
{
  CArticleRecord record;
  // Every field is set to "old" through the member pointers of kRecordFields, so the check below
  // proves a parse empties every field the text does not mention.
  for (const RecordField& field : kRecordFields)
    record.*field.member = "old";
  CImportTools().ParseMedline("TA  - New\n", record, " and ");
  EXPECT_EQ(DescribeRecord(record), DescribeRecord(MakeRecord({{&R::m_strJournal, "New"}})));
}

// A record with many authors and affiliations runs well past 32 KB; the
// journal and language behind the author block must still be read.
TEST(ParseMedline, LongRecordKeepsFieldsAfterAuthorBlock)
{
  // Each of 600 authors adds a FAU line, an AU line and a two-line AD block; the assertion makes
  // sure the text really exceeds 64 KB.
  std::string text = "PMID- 1\nTI  - Big.\nDP  - 2020 Jan\n";
  std::string authors;
  for (int i = 0; i < 600; ++i) {
    const std::string name = "Author" + std::to_string(i) + " A";
    text += "FAU - Author" + std::to_string(i) + ", Anne\nAU  - " + name +
            "\nAD  - Department of Examples, University of Somewhere, Some Street 1,\n"
            "      12345 Somewhere, Somecountry.\n";
    // The expected list holds only the AU names joined with " and ", since FAU and AD lines must
    // not reach the authors field.
    authors += (i == 0 ? "" : " and ") + name;
  }
  text += "LA  - eng\nTA  - J Big Data\n";
  ASSERT_GT(text.size(), 64u * 1024u);

  CArticleRecord record;
  CImportTools().ParseMedline(text, record, " and ");
  EXPECT_EQ(record.m_strAuthors, authors);
  EXPECT_EQ(record.m_strJournal, "J Big Data");
  EXPECT_EQ(record.m_strLanguage, "English");
  // The key is the first author's first word, Author0, plus the first four bytes of "2020 Jan".
  EXPECT_EQ(record.m_strCiteKey, "Author02020");
}

// A field that holds one code, in any case, becomes that language's name; a
// code with more around it is replaced where it stands.
TEST(ParseMedline, EachCodeAloneBecomesItsName)
{
  // Only the code is replaced: "en" is too short and stays, "engl" becomes Englishl, "xeng"
  // becomes xEnglish, and the blank after "eng " is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"eng", "English"},   {"GER", "German"},    {"Chi", "Chinese"}, {"dUt", "Dutch"},
      {"frE", "French"},    {"spa", "Spanish"},   {"en", "en"},       {"engl", "Englishl"},
      {"xeng", "xEnglish"}, {"eng ", "English "},
  };
  for (const auto& [code, name] : cases) {
    CArticleRecord record;
    CImportTools().ParseMedline("LA  - " + code + "\n", record, " and ");
    EXPECT_EQ(record.m_strLanguage, name) << code;
  }
}

// Long wrapped values one after the other, each whole however much of the
// text follows it.
TEST(ParseMedline, LongWrappedValuesOfSeveralRecordsStayWhole)
{
  std::string text;
  std::string notes;
  // Each of the three records has a 401-line abstract; every wrapped line joins with one blank,
  // and only its final period is dropped.
  for (int record = 0; record < 3; ++record) {
    std::string note = "Record " + std::to_string(record);
    text += "PMID- " + std::to_string(record) + "\nAB  - " + note;
    for (int line = 0; line < 400; ++line) {
      text += "\n      line " + std::to_string(line) + " of a long abstract";
      note += " line " + std::to_string(line) + " of a long abstract";
    }
    text += ".\nTI  - Title " + std::to_string(record) + "\n";
    notes += (record == 0 ? "" : " and ") + note;
  }
  CArticleRecord record;
  CImportTools().ParseMedline(text, record, " and ");
  EXPECT_EQ(record.m_strNote, notes);
  // The titles have no period, so they come out whole, joined with the separator in record order.
  EXPECT_EQ(record.m_strTitle, "Title 0 and Title 1 and Title 2");
}

}  // namespace
