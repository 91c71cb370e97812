/*
 * Hands out records one per Next call, either by moving stored records out in order or by reading
 * each Medline record from where the previous call stopped.
 */
#include "import/RecordSource.h"

#include "import/MedlineRecords.h"

bool CListedRecordSource::Next(SourceRecord& read)
{
  if (m_next == m_records.size())
    return false;
  read = std::move(m_records[m_next++]);
  return true;
}

CMedlineRecordSource::CMedlineRecordSource(const CImportTools& tools, std::string_view text,
                                           std::string separator)
    : m_tools(tools), m_text(text), m_separator(std::move(separator)),
      m_count(CountMedlineRecords(text))
{
}

bool CMedlineRecordSource::Next(SourceRecord& read)
{
  // Stops on the count taken up front, not on the offset, so an empty text still gives its one
  // record.
  if (m_read == m_count)
    return false;
  CMedlineIdentifiers identifiers;
  m_next =
      ReadMedlineRecordAt(m_tools, m_text, m_next, read.record, m_separator, identifiers, m_buffer);
  read.pmid = identifiers.Pmid();
  read.doi = identifiers.Doi();
  ++m_read;
  return true;
}
