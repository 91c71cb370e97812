#pragma once

#include "platform/UiLanguage.h"

#include <map>
#include <string>

// Numbered user-visible texts, each in German and in English: the entries
// read from a table file (the shipped share/lexoria/strings.txt), and for an
// entry the file does not hold, the compiled-in copy.
class CStringTable {
public:
  explicit CStringTable(UiLanguage language = UiLanguage::German);

  // The table of the installed program (share/lexoria/strings.txt beside its
  // bin/ folder) in `language`; only the compiled-in copy when the file
  // cannot be read.
  static CStringTable Shipped(UiLanguage language);

  // Replaces the loaded entries with those of the file at `path`. Returns
  // false, and leaves no loaded entries, when the file cannot be read.
  bool LoadFile(const std::string& path);

  // Replaces the loaded entries with those of `text` (the file's format).
  void LoadText(const std::string& text);

  void SetLanguage(UiLanguage language) { m_language = language; }
  UiLanguage Language() const { return m_language; }

  // The loaded entry's text; false when there is no such entry or it is empty.
  bool TryLoad(unsigned id, std::string& text) const;

  // The text of entry `id`: the loaded entry's, else the compiled-in copy's.
  std::string Text(unsigned id) const;

private:
  // An entry's German text and its English text ("=" or empty: the German
  // one serves every language).
  struct Entry {
    std::string text;
    std::string english;
  };

  std::string InLanguage(const std::string& text, const std::string& english) const;

  UiLanguage m_language;
  std::map<unsigned, Entry> m_entries;
};

// The table that LoadResString reads. Each program installs its own once at
// start-up, before it starts threads, and keeps it alive while it runs; a
// test program installs the one its tests expect. Returns the table
// installed before; nullptr stands for the compiled-in copy in German.
const CStringTable* InstallStringTable(const CStringTable* table);

// The text of entry `id` in the installed table.
std::string LoadResString(unsigned id);

// Numbers of the table's entries.
enum StringId : unsigned {
  IDS_ABOUTBOX = 101,
  IDS_SOCKETS_INIT_FAILED = 103,
  IDS_SEARCH_AUTHORS_TIP = 1012,
  IDS_DEFAULT_END_AUTHOR = 57666,    // 57666..57675: end markers, Author..Year
  IDS_DEFAULT_START_AUTHOR = 57676,  // 57676..57685: start markers, Author..Year
  IDS_ARE_YOU_SURE = 57686,
  IDS_SAVE_SETTINGS_QUESTION = 57687,
  IDS_FILTER_TARGET = 57688,
  IDS_FILTER_TEMPLATE = 57689,
  IDS_FILTER_MEDLINE = 57690,
  IDS_ERROR = 57691,
  IDS_REQUIRED_FIELDS = 57692,
  IDS_DEFAULT_COMMAND = 57693,
  IDS_CONNECTION_FAILED = 57694,
  IDS_NO_RECORDS_FOUND = 57695,
  IDS_OPEN_FAILED = 57696,
  IDS_IMPORT_SUCCEEDED = 57697,
  IDS_NOTE = 57698,
  IDS_DEFAULT_COMMAND_SEARCH = 57699,
  IDS_TAKE_OVER_PMID = 57700,
  IDS_NO_PMID_SELECTED = 57701,
  IDS_DEFAULT_COMMAND_URL = 57702,
  IDS_SAVE_RECORD_QUESTION = 57703,
  IDS_TEMPLATE_FAULTY = 57704,
  IDS_WRITE_FAILED = 57705,
  IDS_TARGET_BUSY = 57706,
  // 57740..57772: the template check
  IDS_CHECK_TEMPLATE_MENU = 57740,
  IDS_CHECK_NO_PROBLEMS = 57741,
  IDS_CHECK_HEADER = 57742,
  IDS_CHECK_FINDING_FIELD = 57743,
  IDS_CHECK_FINDING_FIELDS = 57744,
  IDS_CHECK_FINDING_TEMPLATE = 57745,
  IDS_CHECK_FORMAT_UNKNOWN = 57746,
  IDS_CHECK_AT = 57747,
  IDS_CHECK_CLOSE_WITHOUT_OPEN = 57748,
  IDS_CHECK_OPEN_NOT_CLOSED = 57749,
  IDS_CHECK_NO_KEY = 57750,
  IDS_CHECK_KEY_INVALID = 57751,
  IDS_CHECK_KEY_REPEATED = 57752,
  IDS_CHECK_UNESCAPED = 57753,
  IDS_CHECK_MATH_UNPAIRED = 57754,
  IDS_CHECK_TIE = 57755,
  IDS_CHECK_UNKNOWN_COMMAND = 57756,
  IDS_CHECK_UNKNOWN_CHARACTER = 57757,
  IDS_CHECK_SUFFIX_AS_FIRST_NAME = 57758,
  IDS_CHECK_INVALID_UTF8 = 57759,
  IDS_CHECK_MARKUP_AS_TEXT = 57760,
  IDS_CHECK_RAW_CHARACTER = 57761,
  IDS_CHECK_ELEMENT_NOT_CLOSED = 57762,
  IDS_CHECK_END_TAG_UNOPENED = 57763,
  IDS_CHECK_TAG_UNFINISHED = 57764,
  IDS_CHECK_ATTRIBUTE_CUT = 57765,
  IDS_CHECK_COLUMN_COUNT = 57766,
  IDS_CHECK_QUOTE_NOT_DOUBLED = 57767,
  IDS_CHECK_QUOTE_IN_BARE_FIELD = 57768,
  IDS_CHECK_QUOTED_FIELD_OPEN = 57769,
  IDS_CHECK_NOT_ASCII = 57770,
  IDS_CHECK_CONTROL_CHARACTER = 57771,
  IDS_CHECK_NO_LINE_END = 57772,
  // 57800..: talking to the PubMed service
  IDS_HTTP_STATUS = 57800,
  IDS_WAIT_RECORD = 57810,
  IDS_WAIT_SEARCH = 57811,
  // 57820..: runs over several records
  IDS_PREVIEW_POSITION = 57820,
  IDS_RECORDS_APPENDED = 57821,
  IDS_ALREADY_IN_TARGET = 57822,
  IDS_NOTHING_FOUND_FOR = 57823,
  IDS_MAX_CHARS = 61715,
};
