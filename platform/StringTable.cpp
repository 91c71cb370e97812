/*
 * Loads numbered texts from a tab-separated table file into a map. Each entry's German or English
 * text is picked by the table's language. For ids the table lacks, the compiled-in BuiltinStrings
 * list answers instead. LoadResString reads whichever table InstallStringTable last stored in an
 * atomic pointer, or a German compiled-in table when none is installed.
 */
#include "platform/StringTable.h"

#include "platform/BuiltinStrings.h"
#include "platform/ProgramPaths.h"

#include <atomic>
#include <fstream>
#include <sstream>

namespace {

std::string Unescape(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash before n or t gives a newline or tab, and before any other character gives that
    // character, so a doubled backslash yields one; a backslash at the very end stays as it is.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::atomic<const CStringTable*> g_installed{nullptr};

}  // namespace

CStringTable::CStringTable(UiLanguage language) : m_language(language) {}

CStringTable CStringTable::Shipped(UiLanguage language)
{
  CStringTable table(language);
  table.LoadFile(ProgramDataDir() + "/strings.txt");
  return table;
}

bool CStringTable::LoadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Clearing the entries leaves only the compiled-in copy to answer for every id.
    m_entries.clear();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  LoadText(text.str());
  return true;
}

void CStringTable::LoadText(const std::string& text)
{
  m_entries.clear();
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Drops the carriage return of a CRLF line end, so such files read like LF files.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos)
      continue;
    const std::size_t second = line.find('\t', tab + 1);
    try {
      // stoul throws when the first field has no leading digits, and the catch skips that line.
      // For example "57691\tFehler\tError" gives id 57691, text "Fehler" and English "Error".
      // Without a second tab, the substr count runs past the end and the text takes the rest of
      // the line. A repeated id overwrites the earlier entry.
      const unsigned long id = std::stoul(line.substr(0, tab));
      Entry& entry = m_entries[static_cast<unsigned>(id)];
      entry.text = Unescape(line.substr(tab + 1, second - tab - 1));
      entry.english = second == std::string::npos ? "" : Unescape(line.substr(second + 1));
    } catch (const std::exception&) {
      // A line without a number is not an entry.
    }
  }
}

// The text in the table's language, falling back to the German one.
std::string CStringTable::InLanguage(const std::string& text, const std::string& english) const
{
  // An English text of "=" or empty means the German text serves both languages.
  const bool own = !english.empty() && english != "=";
  return own && m_language == UiLanguage::English ? english : text;
}

bool CStringTable::TryLoad(unsigned id, std::string& text) const
{
  const auto it = m_entries.find(id);
  // An empty loaded text counts as absent, so Text falls back to the compiled-in copy.
  if (it == m_entries.end() || it->second.text.empty())
    return false;
  text = InLanguage(it->second.text, it->second.english);
  return true;
}

std::string CStringTable::Text(unsigned id) const
{
  std::string text;
  if (TryLoad(id, text))
    return text;
  for (const BuiltinString& entry : BuiltinStrings())
    if (entry.id == id)
      return InLanguage(std::string(entry.text), std::string(entry.english));
  return {};
}

const CStringTable* InstallStringTable(const CStringTable* table)
{
  return g_installed.exchange(table);
}

std::string LoadResString(unsigned id)
{
  if (const CStringTable* table = g_installed.load())
    return table->Text(id);
  // Built on first use with no file loaded, so only the compiled-in strings answer, in German.
  static const CStringTable compiledIn;
  return compiledIn.Text(id);
}
