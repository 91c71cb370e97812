#include "platform/StringTable.h"

#include "platform/BuiltinStrings.h"
#include "platform/ProgramPaths.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

// An entry's German text and its English text ("=" or empty: the German
// one serves every language).
struct Entry {
  std::string text;
  std::string english;
};

struct LoadedTable {
  bool loaded = false;
  std::map<unsigned, Entry> entries;
  std::optional<UiLanguage> language;
};

LoadedTable& Table()
{
  static LoadedTable table;
  return table;
}

std::string Unescape(const std::string& text)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

UiLanguage Language()
{
  LoadedTable& table = Table();
  if (!table.language)
    table.language = LanguageFromEnvironment();
  return *table.language;
}

// The text in the table's language, falling back to the German one.
std::string InLanguage(const std::string& text, const std::string& english)
{
  const bool own = !english.empty() && english != "=";
  return own && Language() == UiLanguage::English ? english : text;
}

void EnsureLoaded()
{
  if (!Table().loaded)
    StringTable::LoadFile(ProgramDataDir() + "/strings.txt");
}

}  // namespace

void StringTable::SetLanguage(UiLanguage language)
{
  Table().language = language;
}

bool StringTable::LoadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LoadText("");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  LoadText(text.str());
  return true;
}

void StringTable::LoadText(const std::string& text)
{
  LoadedTable& table = Table();
  table.loaded = true;
  table.entries.clear();
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos)
      continue;
    const std::size_t second = line.find('\t', tab + 1);
    try {
      const unsigned long id = std::stoul(line.substr(0, tab));
      Entry& entry = table.entries[static_cast<unsigned>(id)];
      entry.text = Unescape(line.substr(tab + 1, second - tab - 1));
      entry.english = second == std::string::npos ? "" : Unescape(line.substr(second + 1));
    } catch (const std::exception&) {
      // A line without a number is not an entry.
    }
  }
}

bool StringTable::TryLoad(unsigned id, std::string& text)
{
  EnsureLoaded();
  const auto& entries = Table().entries;
  const auto it = entries.find(id);
  if (it == entries.end() || it->second.text.empty())
    return false;
  text = InLanguage(it->second.text, it->second.english);
  return true;
}

std::string LoadResString(unsigned id)
{
  std::string text;
  if (StringTable::TryLoad(id, text))
    return text;
  for (const BuiltinString& entry : BuiltinStrings())
    if (entry.id == id)
      return InLanguage(std::string(entry.text), std::string(entry.english));
  return {};
}
