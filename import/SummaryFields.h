/*
 * Pairs each record field with the schema members that hold its start and end markers, as pointers
 * to members, so a parser can loop over one table instead of naming each field.
 */
#pragma once

// Which field of a record each pair of schema markers cuts out of a summary
// document, in the order in which the fields are cut.
#include "record/ArticleRecord.h"
#include "settings/ImportSchema.h"

#include <string>

// Applied as record.*field and schema.*start, one row is read the same way for every field.
struct SummaryField {
  std::string CArticleRecord::*field;
  std::string CImportSchema::*start;
  std::string CImportSchema::*end;
};

// Ten rows, each taking one bit in the cutter's 32-bit field masks; ParseSummary clears every
// listed field even when its markers are empty.
inline constexpr SummaryField kSummaryFields[] = {
    {&CArticleRecord::m_strAuthors, &CImportSchema::m_strStartAuthor,
     &CImportSchema::m_strEndAuthor},
    {&CArticleRecord::m_strIssue, &CImportSchema::m_strStartIssue, &CImportSchema::m_strEndIssue},
    {&CArticleRecord::m_strJournal, &CImportSchema::m_strStartJournal,
     &CImportSchema::m_strEndJournal},
    {&CArticleRecord::m_strLanguage, &CImportSchema::m_strStartLanguage,
     &CImportSchema::m_strEndLanguage},
    {&CArticleRecord::m_strNote, &CImportSchema::m_strStartNote, &CImportSchema::m_strEndNote},
    {&CArticleRecord::m_strPages, &CImportSchema::m_strStartPages, &CImportSchema::m_strEndPages},
    {&CArticleRecord::m_strTitle, &CImportSchema::m_strStartTitle, &CImportSchema::m_strEndTitle},
    {&CArticleRecord::m_strURL, &CImportSchema::m_strStartURL, &CImportSchema::m_strEndURL},
    {&CArticleRecord::m_strVolume, &CImportSchema::m_strStartVolume,
     &CImportSchema::m_strEndVolume},
    {&CArticleRecord::m_strYear, &CImportSchema::m_strStartYear, &CImportSchema::m_strEndYear},
};
