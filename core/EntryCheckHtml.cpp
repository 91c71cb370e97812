/*
 * Checks each HTML entry for well-formed markup in one scan: plain text is skipped, each "<" goes
 * to the markup readers and each "&" to the reference check. Start tags push onto a stack of open
 * elements and end tags pop it back to their match. Whatever is still open when the scan ends is
 * reported. Markup cut off by the end of the entry ends that entry's scan.
 */
#include "core/EntryCheckSupport.h"
#include "core/EntryChecks.h"

#include "platform/StringTable.h"

#include <algorithm>
#include <cctype>
#include <string_view>

// Checks that an HTML entry is well-formed: every element closed in order,
// attribute values whole, no raw "<" or "&" in its text.

namespace {

// Elements that take no end tag, in lowercase, which matches NameAt's lowercasing, so "<BR>" is
// found too.
constexpr std::string_view kVoidElements[] = {"area",  "base",   "br",    "col",  "embed",
                                              "hr",    "img",    "input", "link", "meta",
                                              "param", "source", "track", "wbr"};

bool IsVoid(const std::string& name)
{
  return std::find(std::begin(kVoidElements), std::end(kVoidElements), name) !=
         std::end(kVoidElements);
}

bool IsSpace(char c)
{
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsAlpha(char c)
{
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

class CHtmlEntryCheck {
public:
  CHtmlEntryCheck(const std::string& entry, std::size_t index, std::vector<EntryProblem>& problems)
      : m_entry(entry), m_index(index), m_problems(problems)
  {
  }

  void Run()
  {
    std::size_t i = 0;
    while (i < m_entry.size()) {
      if (m_entry[i] == '<')
        i = Markup(i);
      else if (m_entry[i] == '&')
        i = Reference(i);
      else
        ++i;
    }
    // Reported innermost first, from the top of the stack.
    for (auto open = m_open.rbegin(); open != m_open.rend(); ++open)
      Add(IDS_CHECK_ELEMENT_NOT_CLOSED, open->name, open->at);
    FindInvalidUtf8(m_entry, m_index, m_problems);
  }

private:
  struct OpenElement {
    std::string name;
    std::size_t at;
  };

  void Add(unsigned kind, const std::string& value, std::size_t at)
  {
    m_problems.push_back(Problem(m_index, kind, value, SpotAt(m_entry, at)));
  }

  // The markup that starts at `at`; returns the position after it.
  std::size_t Markup(std::size_t at)
  {
    const std::string_view rest = std::string_view(m_entry).substr(at);
    // A comment runs to the first "-->" after its opening; "<!" and "<?" markup runs to the first
    // ">", and neither has its contents checked.
    if (rest.starts_with("<!--")) {
      const std::size_t end = m_entry.find("-->", at + 4);
      return end == std::string::npos ? Unfinished(at) : end + 3;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      const std::size_t end = m_entry.find('>', at);
      return end == std::string::npos ? Unfinished(at) : end + 1;
    }
    // Only a letter right after "<" or "</" makes a tag, so "a < b" and "</ >" are reported as a
    // raw "<" and the scan goes on at the next byte.
    if (rest.size() > 2 && rest[1] == '/' && IsAlpha(rest[2]))
      return EndTag(at);
    if (rest.size() > 1 && IsAlpha(rest[1]))
      return StartTag(at);
    Add(IDS_CHECK_RAW_CHARACTER, "<", at);
    return at + 1;
  }

  // Returning the entry's size ends Run's loop, so nothing after the cut-off markup is checked.
  std::size_t Unfinished(std::size_t at)
  {
    Add(IDS_CHECK_TAG_UNFINISHED, {}, at);
    return m_entry.size();
  }

  // Stops at a space, ">" or "/" and leaves `i` on that byte.
  std::string NameAt(std::size_t& i) const
  {
    std::string name;
    while (i < m_entry.size() && !IsSpace(m_entry[i]) && m_entry[i] != '>' && m_entry[i] != '/')
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(m_entry[i++])));
    return name;
  }

  std::size_t StartTag(std::size_t at)
  {
    std::size_t i = at + 1;
    const std::string name = NameAt(i);
    bool selfClosed = false;
    for (;;) {
      while (i < m_entry.size() && IsSpace(m_entry[i]))
        ++i;
      if (i >= m_entry.size())
        return Unfinished(at);
      if (m_entry[i] == '>')
        break;
      // A "/" anywhere among the attributes marks the tag as self-closed.
      if (m_entry[i] == '/') {
        selfClosed = true;
        ++i;
        continue;
      }
      i = Attribute(i);
      if (i == std::string::npos)
        return Unfinished(at);
    }
    if (!selfClosed && !IsVoid(name))
      m_open.push_back({name, at});
    return i + 1;
  }

  // One attribute, with or without a value; returns the position after it,
  // npos when the text ends inside it.
  std::size_t Attribute(std::size_t i)
  {
    while (i < m_entry.size() && !IsSpace(m_entry[i]) && m_entry[i] != '=' && m_entry[i] != '>' &&
           m_entry[i] != '/')
      ++i;
    while (i < m_entry.size() && IsSpace(m_entry[i]))
      ++i;
    // No "=" means a bare attribute such as "disabled".
    if (i >= m_entry.size() || m_entry[i] != '=')
      return i;
    ++i;
    while (i < m_entry.size() && IsSpace(m_entry[i]))
      ++i;
    if (i >= m_entry.size())
      return std::string::npos;
    const char quote = m_entry[i];
    if (quote != '"' && quote != '\'') {
      while (i < m_entry.size() && !IsSpace(m_entry[i]) && m_entry[i] != '>')
        i = m_entry[i] == '&' ? Reference(i) : i + 1;
      return i;
    }
    // The value ends at the next matching quote, across line ends too.
    const std::size_t close = m_entry.find(quote, i + 1);
    if (close == std::string::npos)
      return std::string::npos;
    for (std::size_t j = i + 1; j < close;)
      j = m_entry[j] == '&' ? Reference(j) : j + 1;
    // A quote inside the value ends it early; the rest becomes stray attributes.
    const std::size_t after = close + 1;
    // For title="say "hi"", the value closes before hi and the "h" after that quote is reported
    // there; StartTag then reads hi"" as another attribute.
    if (after < m_entry.size() && !IsSpace(m_entry[after]) && m_entry[after] != '>' &&
        m_entry[after] != '/')
      Add(IDS_CHECK_ATTRIBUTE_CUT, {}, close);
    return after;
  }

  std::size_t EndTag(std::size_t at)
  {
    std::size_t i = at + 2;
    const std::string name = NameAt(i);
    while (i < m_entry.size() && IsSpace(m_entry[i]))
      ++i;
    if (i >= m_entry.size() || m_entry[i] != '>')
      return Unfinished(at);
    // Searched from the innermost element outward, so an end tag closes the nearest open element
    // of its name.
    const auto open = std::find_if(m_open.rbegin(), m_open.rend(),
                                   [&](const OpenElement& e) { return e.name == name; });
    if (open == m_open.rend()) {
      // The stray end tag is skipped and the stack left as it was.
      Add(IDS_CHECK_END_TAG_UNOPENED, name, at);
      return i + 1;
    }
    // Elements opened inside it and not closed end here without their end tag.
    while (m_open.back().name != name) {
      // For "<b><i></b>", <i> is reported at its own start tag and popped, then <b> is popped
      // below.
      Add(IDS_CHECK_ELEMENT_NOT_CLOSED, m_open.back().name, m_open.back().at);
      m_open.pop_back();
    }
    m_open.pop_back();
    return i + 1;
  }

  // A character reference "&name;", "&#N;" or "&#xH;"; a lone "&" is raw text.
  std::size_t Reference(std::size_t at)
  {
    std::size_t i = at + 1;
    const bool numeric = i < m_entry.size() && m_entry[i] == '#';
    const bool hex =
        numeric && i + 1 < m_entry.size() && (m_entry[i + 1] == 'x' || m_entry[i + 1] == 'X');
    // Skips "#" or "#x" so that `digits` marks where the body starts.
    i += numeric ? (hex ? 2 : 1) : 0;
    const std::size_t digits = i;
    while (i < m_entry.size() && (hex       ? std::isxdigit(static_cast<unsigned char>(m_entry[i]))
                                  : numeric ? std::isdigit(static_cast<unsigned char>(m_entry[i]))
                                            : std::isalnum(static_cast<unsigned char>(m_entry[i]))))
      ++i;
    // The name is not looked up, so "&foo;" passes, while "&1a;", "&#;", "&#x;" and "&amp" without
    // ";" are reported as a raw "&".
    const bool named = numeric || (digits < m_entry.size() && IsAlpha(m_entry[digits]));
    if (i > digits && named && i < m_entry.size() && m_entry[i] == ';')
      return i + 1;
    Add(IDS_CHECK_RAW_CHARACTER, "&", at);
    return at + 1;
  }

  const std::string& m_entry;
  std::size_t m_index;
  std::vector<EntryProblem>& m_problems;
  // Elements opened and not yet closed, innermost last, with the positions of their start tags.
  std::vector<OpenElement> m_open;
};

}  // namespace

std::vector<EntryProblem> CheckHtmlEntries(const std::vector<std::string>& entries)
{
  std::vector<EntryProblem> problems;
  // Each entry gets its own checker and stack; problems collect in entry order.
  for (std::size_t i = 0; i < entries.size(); ++i)
    CHtmlEntryCheck(entries[i], i, problems).Run();
  return problems;
}
