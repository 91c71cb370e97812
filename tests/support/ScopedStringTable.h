#pragma once

#include "platform/StringTable.h"

// A string table that a test installs for its own duration; the one
// installed before comes back when it ends.
class CScopedStringTable {
public:
  explicit CScopedStringTable(UiLanguage language = UiLanguage::German) : m_table(language)
  {
    m_previous = InstallStringTable(&m_table);
  }
  ~CScopedStringTable() { InstallStringTable(m_previous); }
  CScopedStringTable(const CScopedStringTable&) = delete;
  CScopedStringTable& operator=(const CScopedStringTable&) = delete;

  CStringTable& Table() { return m_table; }

private:
  CStringTable m_table;
  const CStringTable* m_previous = nullptr;
};
