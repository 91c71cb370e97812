/*
 * Checks CArticleRecord through the kRecordFields table, where each entry gives a label and a
 * member pointer used as record.*field.member. The tests cover default emptiness, non-emptiness
 * from any single field, the table's order and size, and that a copy shares no state with its
 * source.
 */
#include "record/ArticleRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(ArticleRecord, DefaultRecordIsEmpty)
{
  const CArticleRecord record;
  EXPECT_TRUE(record.IsEmpty());
  for (const RecordField& field : kRecordFields)
    EXPECT_EQ(record.*field.member, "") << field.label;
}

// Any single field with content, even a lone blank, makes the record non-empty;
// this also catches a field left out of the emptiness test.
TEST(ArticleRecord, AnySingleFieldMakesItNonEmpty)
{
  for (const RecordField& field : kRecordFields) {
    for (const char* value : {"x", " "}) {
      CArticleRecord record;
      record.*field.member = value;
      EXPECT_FALSE(record.IsEmpty()) << field.label << " = '" << value << "'";
    }
  }
}

TEST(ArticleRecord, FieldsAreInLabelOrder)
{
  const char* const expected[] = {"Authors", "Cite Key", "Issue", "Journal", "Language", "Note",
                                  "Pages",   "Title",    "URL",   "Volume",  "Year"};
  // Comparing sizes also catches a field added to the table without adding its label here.
  ASSERT_EQ(std::size(kRecordFields), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_STREQ(kRecordFields[i].label, expected[i]);
}

TEST(ArticleRecord, CopyIsIndependentOfItsSource)
{
  CArticleRecord source;
  for (const RecordField& field : kRecordFields)
    source.*field.member = std::string("value of ") + field.label;

  CArticleRecord copy(source);
  for (const RecordField& field : kRecordFields) {
    EXPECT_EQ(copy.*field.member, source.*field.member) << field.label;
    // The source is checked after each change to the copy. A copy that shared storage with its
    // source would show "changed" there.
    copy.*field.member = "changed";
    EXPECT_EQ(source.*field.member, std::string("value of ") + field.label) << field.label;
  }
}

}  // namespace
