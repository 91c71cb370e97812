#include "record/ArticleRecord.h"

// Tests emptiness through the member pointers of kRecordFields, one for each field.
bool CArticleRecord::IsEmpty() const
{
  for (const RecordField& field : kRecordFields)
    if (!(this->*field.member).empty())
      return false;
  return true;
}
