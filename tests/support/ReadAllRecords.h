#pragma once

#include "import/ImportTools.h"
#include "import/RecordSource.h"

#include <string>
#include <vector>

// Every record `source` hands out, each read into the same record as the
// program reads them, and kept as a copy.
inline std::vector<SourceRecord> ReadAllRecords(IRecordSource& source)
{
  std::vector<SourceRecord> records;
  SourceRecord read;
  while (source.Next(read))
    records.push_back(read);
  return records;
}

// The records of a Medline text, read so.
inline std::vector<SourceRecord> ReadAllMedlineRecords(const std::string& text,
                                                       const std::string& separator = " and ")
{
  const CImportTools tools;
  CMedlineRecordSource source(tools, text, separator);
  return ReadAllRecords(source);
}
