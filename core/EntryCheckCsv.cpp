#include "core/EntryCheckSupport.h"
#include "core/EntryChecks.h"

#include "record/FormatString.h"
#include "platform/StringTable.h"

#include <map>

// Checks comma-separated entries as a strict reader (Python's csv) reads
// them: quotes doubled inside quoted fields, every row as many columns as
// the others, and each entry ending its last row.

namespace {

struct CsvRow {
  std::size_t entry;
  std::size_t at;
  std::size_t columns;
};

class CCsvEntryCheck {
public:
  CCsvEntryCheck(const std::string& entry, std::size_t index, std::vector<CsvRow>& rows,
                 std::vector<EntryProblem>& problems)
      : m_entry(entry), m_index(index), m_rows(rows), m_problems(problems)
  {
  }

  void Run()
  {
    std::size_t i = 0;
    while (i < m_entry.size()) {
      if (m_entry[i] == '\n' ||
          (m_entry[i] == '\r' && i + 1 < m_entry.size() && m_entry[i + 1] == '\n')) {
        i += m_entry[i] == '\r' ? 2u : 1u;  // a blank line is no row
        continue;
      }
      i = Row(i);
    }
    if (!m_entry.empty() && m_entry.back() != '\n')
      Add(IDS_CHECK_NO_LINE_END, {}, m_entry.size() - 1);
    FindInvalidUtf8(m_entry, m_index, m_problems);
    FindMarkupAsText(m_entry, m_index, m_problems);
  }

private:
  void Add(unsigned kind, const std::string& value, std::size_t at)
  {
    m_problems.push_back(Problem(m_index, kind, value, SpotAt(m_entry, at)));
  }

  bool AtLineEnd(std::size_t i) const
  {
    return i >= m_entry.size() || m_entry[i] == '\n' ||
           (m_entry[i] == '\r' && i + 1 < m_entry.size() && m_entry[i + 1] == '\n');
  }

  // Reads the row that starts at `at`; returns the position after its line end.
  std::size_t Row(std::size_t at)
  {
    std::size_t columns = 0;
    std::size_t i = at;
    for (;;) {
      ++columns;
      i = i < m_entry.size() && m_entry[i] == '"' ? Quoted(i) : Bare(i);
      if (i >= m_entry.size() || m_entry[i] != ',')
        break;
      ++i;
    }
    m_rows.push_back({m_index, at, columns});
    if (i < m_entry.size())
      i += m_entry[i] == '\r' ? 2u : 1u;
    return i;
  }

  std::size_t Bare(std::size_t i)
  {
    bool reported = false;
    for (; !AtLineEnd(i) && m_entry[i] != ','; ++i)
      if (m_entry[i] == '"' && !reported) {
        Add(IDS_CHECK_QUOTE_IN_BARE_FIELD, {}, i);
        reported = true;
      }
    return i;
  }

  std::size_t Quoted(std::size_t open)
  {
    bool reported = false;
    for (std::size_t i = open + 1; i < m_entry.size(); ++i) {
      if (m_entry[i] != '"')
        continue;
      if (i + 1 < m_entry.size() && m_entry[i + 1] == '"') {
        ++i;
        continue;
      }
      if (AtLineEnd(i + 1) || m_entry[i + 1] == ',')
        return i + 1;
      // The reader stops at the first; go on as if they had been doubled.
      if (!reported)
        Add(IDS_CHECK_QUOTE_NOT_DOUBLED, {}, i);
      reported = true;
    }
    Add(IDS_CHECK_QUOTED_FIELD_OPEN, {}, open);
    return m_entry.size();
  }

  const std::string& m_entry;
  std::size_t m_index;
  std::vector<CsvRow>& m_rows;
  std::vector<EntryProblem>& m_problems;
};

// The column count most rows have: one broken row must not make all the
// others look wrong.
std::size_t UsualColumnCount(const std::vector<CsvRow>& rows)
{
  std::map<std::size_t, std::size_t> counts;
  std::size_t usual = rows.empty() ? 0 : rows.front().columns;
  for (const CsvRow& row : rows)
    if (++counts[row.columns] > counts[usual])
      usual = row.columns;
  return usual;
}

}  // namespace

std::vector<EntryProblem> CheckCsvEntries(const std::vector<std::string>& entries)
{
  std::vector<EntryProblem> problems;
  std::vector<CsvRow> rows;
  // Each entry is read on its own: one that leaves a quote open is at fault
  // itself, and the entries after it are judged by their own text.
  for (std::size_t i = 0; i < entries.size(); ++i)
    CCsvEntryCheck(entries[i], i, rows, problems).Run();
  const std::size_t usual = UsualColumnCount(rows);
  for (const CsvRow& row : rows)
    if (row.columns != usual) {
      EntryProblem problem = Problem(row.entry, IDS_CHECK_COLUMN_COUNT, std::to_string(row.columns),
                                     SpotAt(entries[row.entry], row.at));
      problem.what = FormatOneString(problem.what, std::to_string(usual));
      problems.push_back(problem);
    }
  return problems;
}
