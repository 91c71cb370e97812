#pragma once

#include "import/SourceRecords.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CImportTools;

// The records of one source, handed out one at a time, so that a long file's
// records need not all be held at once.
class IRecordSource {
public:
  virtual ~IRecordSource() = default;
  // How many records Next hands out in all.
  virtual std::size_t Count() const = 0;
  // Puts the next record into `read`, all of it, reusing the room of its
  // strings; false after the last record.
  virtual bool Next(SourceRecord& read) = 0;
};

// Records read before, handed out in their order.
class CListedRecordSource : public IRecordSource {
public:
  explicit CListedRecordSource(std::vector<SourceRecord> records) : m_records(std::move(records)) {}
  std::size_t Count() const override { return m_records.size(); }
  bool Next(SourceRecord& read) override;

private:
  std::vector<SourceRecord> m_records;
  std::size_t m_next = 0;
};

// The records of a Medline file's text in file order, each read when asked
// for as ParseMedline reads it alone. A text without any record line is
// one record, an empty text one empty record. The text and the tools must
// outlive the source.
class CMedlineRecordSource : public IRecordSource {
public:
  CMedlineRecordSource(const CImportTools& tools, std::string_view text, std::string separator);
  std::size_t Count() const override { return m_count; }
  bool Next(SourceRecord& read) override;

private:
  const CImportTools& m_tools;
  std::string_view m_text;
  std::string m_separator;
  std::size_t m_count;
  std::size_t m_read = 0;
  std::size_t m_next = 0;  // where the next record begins
  std::string m_buffer;    // room to put values together in, kept from record to record
};
