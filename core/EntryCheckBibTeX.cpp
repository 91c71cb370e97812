/*
 * Checks BibTeX entry texts for what would stop or mislead bibtex and pdflatex. CheckBibTeXEntries
 * runs one CBibTeXEntryCheck per entry; all of them share one set of lower-cased keys and one list
 * of problems tagged with the entry's index. For each entry, Run starts at the first '@' and
 * checks, in a fixed order, the brace balance, the key's form and repeats, the specials, commands
 * and math inside field values, characters outside the known ranges or not valid UTF-8, and a
 * generational suffix standing as an author's first name. The order of the checks is the order of
 * the problems in the list.
 */
#include "core/EntryCheckSupport.h"
#include "core/EntryChecks.h"

#include "platform/StringTable.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

// Checks a BibTeX entry the way bibtex and pdflatex (with utf8 input) read it.

namespace {

// Commands that LaTeX knows without extra packages, and those that a field's
// escaping brings in (text symbols, Greek letters in math).
constexpr std::string_view kKnownCommands[] = {
    "textit",
    "textbf",
    "textsc",
    "textsl",
    "textup",
    "textrm",
    "textsf",
    "texttt",
    "textnormal",
    "emph",
    "underline",
    "textsuperscript",
    "textsubscript",
    "ensuremath",
    "mbox",
    "textbackslash",
    "textbraceleft",
    "textbraceright",
    "textasciitilde",
    "textasciicircum",
    "textunderscore",
    "textdollar",
    "textless",
    "textgreater",
    "textbar",
    "textquotedbl",
    "textquotesingle",
    "textquoteleft",
    "textquoteright",
    "textquotedblleft",
    "textquotedblright",
    "textendash",
    "textemdash",
    "textdegree",
    "textmu",
    "textpm",
    "texttimes",
    "textdiv",
    "textperiodcentered",
    "textcelsius",
    "textperthousand",
    "textellipsis",
    "textbullet",
    "textregistered",
    "texttrademark",
    "textcopyright",
    "textsection",
    "textparagraph",
    "textdagger",
    "textdaggerdbl",
    "textprime",
    "nobreakspace",
    "ldots",
    "dots",
    "relax",
    "protect",
    "url",
    "href",
    "LaTeX",
    "TeX",
    "i",
    "j",
    "o",
    "O",
    "l",
    "L",
    "ss",
    "SS",
    "ae",
    "AE",
    "oe",
    "OE",
    "aa",
    "AA",
    "c",
    "v",
    "u",
    "H",
    "k",
    "r",
    "d",
    "b",
    "t",
    "leq",
    "le",
    "geq",
    "ge",
    "pm",
    "mp",
    "times",
    "div",
    "cdot",
    "prime",
    "circ",
    "degree",
    "approx",
    "neq",
    "ne",
    "sim",
    "simeq",
    "equiv",
    "infty",
    "partial",
    "sqrt",
    "frac",
    "mathrm",
    "rightarrow",
    "leftarrow",
    "to",
    "ll",
    "gg",
    "propto",
    "mu",
    "micro",
    "mp",
    "ast",
    "bullet",
    "cong",
    "surd",
    "sum",
    "int",
    "in",
    "cap",
    "cup",
    "UseTextAccent",
    "UseTextSymbol",
    "dh",
    "DH",
    "dj",
    "DJ",
    "th",
    "TH",
    "ng",
    "NG",
    "guillemotleft",
    "guillemotright",
    "guilsinglleft",
    "guilsinglright",
    "ell",
    "leftrightarrow",
    "rightleftharpoons",
    "Rightarrow",
    "Leftrightarrow",
};

// Greek letters, known as math commands and, with "text" before them, as
// the text commands of the textgreek package.
constexpr std::string_view kGreek[] = {
    "alpha",  "beta",     "gamma",  "delta",   "epsilon",  "varepsilon", "zeta",    "eta",
    "theta",  "vartheta", "iota",   "kappa",   "lambda",   "nu",         "xi",      "pi",
    "varpi",  "rho",      "varrho", "sigma",   "varsigma", "tau",        "upsilon", "phi",
    "varphi", "chi",      "psi",    "omega",   "Gamma",    "Delta",      "Theta",   "Lambda",
    "Xi",     "Pi",       "Sigma",  "Upsilon", "Phi",      "Psi",        "Omega",
};

// Non-letters that form a control symbol after a backslash.
constexpr std::string_view kControlSymbols = "%&$#_{}~^ '\"\\`=.,;:!-/@|\n\t";

// Characters beyond ASCII that pdflatex reads with utf8 input and the
// standard font encodings; anything else stops it ("not set up for use").
struct CodeRange {
  // Both bounds are inclusive, so a range whose bounds are equal names one code point.
  char32_t first, last;
};
// Searched linearly by IsKnownCharacter; ASCII never gets here, as only code points from 0x80 up
// are looked up.
constexpr CodeRange kKnownCharacters[] = {
    {0x00A0, 0x0125}, {0x0128, 0x0137}, {0x0139, 0x013E}, {0x0141, 0x0148}, {0x014A, 0x0165},
    {0x0168, 0x017E}, {0x0218, 0x021B}, {0x2010, 0x2014}, {0x2018, 0x201E}, {0x2020, 0x2022},
    {0x2026, 0x2026}, {0x2030, 0x2030}, {0x2039, 0x203A}, {0x20AC, 0x20AC}, {0x2122, 0x2122},
};

// A generational suffix, which BibTeX wants in the middle part: "Last, Jr, First".
constexpr std::string_view kSuffixes[] = {"Jr",  "Jr.", "Sr",  "Sr.", "II",
                                          "III", "IV",  "2nd", "3rd", "4th"};

// Looks first for an exact, case-sensitive match in kKnownCommands. Otherwise it strips one
// leading "text" and looks in kGreek, so "alpha", "textalpha" and "textGamma" are all known, while
// "text" alone leaves an empty name and is not.
bool IsKnownCommand(std::string_view name)
{
  if (std::find(std::begin(kKnownCommands), std::end(kKnownCommands), name) !=
      std::end(kKnownCommands))
    return true;
  if (name.substr(0, 4) == "text")
    name.remove_prefix(4);
  return std::find(std::begin(kGreek), std::end(kGreek), name) != std::end(kGreek);
}

// True when `code` lies within any range, both ends included.
bool IsKnownCharacter(char32_t code)
{
  return std::any_of(std::begin(kKnownCharacters), std::end(kKnownCharacters),
                     [code](const CodeRange& r) { return code >= r.first && code <= r.last; });
}

// The cast keeps bytes from 0x80 up, as in UTF-8 sequences, valid arguments to std::isalpha.
bool IsLetter(char c)
{
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Lowers byte by byte, so only single-byte letters change case.
std::string Lower(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Strips only spaces, tabs and newlines at both ends; "  Jr " gives "Jr", and an all-blank or
// empty text gives an empty string.
std::string Trim(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\n") + 1 - first));
}

// Holds references to the caller's entry, key set and problem list, so it must not outlive them;
// it is made and run once per entry.
class CBibTeXEntryCheck {
public:
  CBibTeXEntryCheck(const std::string& entry, std::size_t index, std::set<std::string>& keys,
                    std::vector<EntryProblem>& problems)
      : m_entry(entry), m_index(index), m_keys(keys), m_problems(problems)
  {
  }

  // Without any '@' there is no entry start to measure from, so only the missing-key problem is
  // added and no other check runs.
  void Run()
  {
    const std::size_t at = m_entry.find('@');
    if (at == std::string::npos) {
      Add(IDS_CHECK_NO_KEY);
      return;
    }
    CheckBraces(at);
    CheckKey(at);
    CheckFieldTexts(at);
    CheckCharacters();
    CheckAuthorNames(at);
    FindMarkupAsText(m_entry, m_index, m_problems);
  }

private:
  // The spot text is made only when a position is given. `fieldOnly` is passed through to the
  // problem as it is.
  void Add(unsigned kind, const std::string& value = {}, std::size_t at = std::string::npos,
           bool fieldOnly = false)
  {
    const std::string spot = at == std::string::npos ? std::string() : SpotAt(m_entry, at);
    m_problems.push_back(Problem(m_index, kind, value, spot, fieldOnly));
  }

  // bibtex counts every brace, a backslash before it or not.
  void CheckBraces(std::size_t from)
  {
    // Depth is counted from the '@', so braces before it are ignored.
    int depth = 0;
    // Only the entry's last '}' may bring the depth back to zero: in "@a{k, t={x}} }" the depth
    // reaches zero at the first of the two final braces, which is then reported.
    const std::size_t lastClose = m_entry.rfind('}');
    for (std::size_t i = from; i < m_entry.size(); ++i) {
      if (m_entry[i] == '{') {
        ++depth;
      } else if (m_entry[i] == '}') {
        // Closing the entry before its last brace leaves the rest outside it.
        if (--depth < 0 || (depth == 0 && i != lastClose)) {
          // Only the first stray brace is reported; stopping here also skips the unclosed check.
          Add(IDS_CHECK_CLOSE_WITHOUT_OPEN, {}, i);
          return;
        }
      }
    }
    if (depth > 0)
      Add(IDS_CHECK_OPEN_NOT_CLOSED);
  }

  void CheckKey(std::size_t at)
  {
    std::size_t i = at + 1;
    // The entry type is the run of letters after '@'. It must have at least one letter and be
    // followed by '{' or '('.
    while (i < m_entry.size() && IsLetter(m_entry[i]))
      ++i;
    if (i == at + 1 || i == m_entry.size() || (m_entry[i] != '{' && m_entry[i] != '(')) {
      Add(IDS_CHECK_NO_KEY);
      return;
    }
    const std::size_t comma = m_entry.find(',', i + 1);
    if (comma == std::string::npos) {
      Add(IDS_CHECK_NO_KEY);
      return;
    }
    // The key is everything from after the delimiter up to the first comma: for
    // "@article{Smith2020," with '@' at 0 the '{' is at 8, so the key is "Smith2020". A space
    // after the brace makes the key invalid.
    const std::string key = m_entry.substr(i + 1, comma - i - 1);
    std::vector<EntryProblem> utf8;
    // The key's UTF-8 errors go to a throwaway list, so the same bytes are not reported again
    // beside CheckCharacters' report on the whole entry.
    FindInvalidUtf8(key, m_index, utf8);
    if (key.empty() || key.find_first_of(" \t\n{}\"#%~\\") != std::string::npos || !utf8.empty()) {
      // An invalid key is not added to the shared set, so it cannot be reported as a repeat later.
      Add(IDS_CHECK_KEY_INVALID, key);
      return;
    }
    // bibtex compares keys without regard to case.
    if (!m_keys.insert(Lower(key)).second)
      Add(IDS_CHECK_KEY_REPEATED, key);
  }

  // The text inside field values, as LaTeX will typeset it.
  void CheckFieldTexts(std::size_t from)
  {
    // Depth 1 is inside the entry's body and depth 2 or more inside a braced value. Quotes toggle
    // only at depth 1, so a '"' inside braces is plain text. mathOpen holds the position of an
    // open '$', or npos.
    int depth = 0;
    bool quoted = false;
    std::size_t mathOpen = std::string::npos;
    for (std::size_t i = from; i < m_entry.size(); ++i) {
      const char c = m_entry[i];
      // Taken before this character's brace or quote is counted, so the delimiters themselves are
      // never checked as text.
      const bool inValue = depth >= 2 || quoted;
      if (c == '{' || c == '}' || (c == '"' && depth == 1)) {
        if (c == '{')
          ++depth;
        else if (c == '}')
          --depth;
        else
          quoted = !quoted;
        // Math ends with the value it began in.
        if (depth <= 1 && !quoted && mathOpen != std::string::npos) {
          Add(IDS_CHECK_MATH_UNPAIRED, {}, mathOpen);
          mathOpen = std::string::npos;
        }
        continue;
      }
      if (!inValue)
        continue;
      const bool inMath = mathOpen != std::string::npos;
      if (c == '\\') {
        // Continuing after the command's last character means an escaped "\%" or "\$" is not seen
        // again as a bare special.
        i = CheckCommand(i);
      } else if (c == '$') {
        mathOpen = inMath ? std::string::npos : i;
      } else if (c == '%' || c == '&' || c == '#' || ((c == '_' || c == '^') && !inMath)) {
        Add(IDS_CHECK_UNESCAPED, std::string(1, c), i);
      } else if (c == '~') {
        // Passed as field-only, unlike the other specials.
        Add(IDS_CHECK_TIE, {}, i, true);
      }
    }
  }

  // Checks the command whose backslash stands at `at`; returns the position
  // of its last character.
  std::size_t CheckCommand(std::size_t at)
  {
    // A control word is the run of letters after the backslash: for "\textbf{" with the backslash
    // at 10, the name is "textbf" and 16 is returned, so the caller's next step sees the '{' and
    // counts it.
    std::size_t end = at + 1;
    while (end < m_entry.size() && IsLetter(m_entry[end]))
      ++end;
    if (end > at + 1) {
      const std::string name = m_entry.substr(at + 1, end - at - 1);
      if (!IsKnownCommand(name))
        Add(IDS_CHECK_UNKNOWN_COMMAND, "\\" + name, at, true);
      return end - 1;
    }
    // A control symbol is skipped whole by returning the symbol's own position.
    if (end < m_entry.size() && kControlSymbols.find(m_entry[end]) != std::string_view::npos)
      return end;
    // Takes the whole UTF-8 sequence after the backslash into the report, so a multi-byte
    // character is not cut. At the entry's end only the backslash is reported.
    const std::size_t next = end < m_entry.size() ? DecodeUtf8At(m_entry, end).length : 0;
    Add(IDS_CHECK_UNKNOWN_COMMAND, m_entry.substr(at, 1 + next), at);
    // Returning the backslash's own position lets the caller examine the next character normally.
    return at;
  }

  void CheckCharacters()
  {
    // Scans the whole entry, key and text outside values included. Bytes that are not valid UTF-8
    // are reported here, apart from the unknown characters.
    FindInvalidUtf8(m_entry, m_index, m_problems);
    const NamedCharacters unknown = FindCharacters(m_entry, [](const Utf8Char& c) {
      return c.valid && c.code >= 0x80 && !IsKnownCharacter(c.code);
    });
    // All unknown characters make one problem, placed at the first of them.
    if (!unknown.names.empty())
      Add(IDS_CHECK_UNKNOWN_CHARACTER, unknown.names, unknown.first);
  }

  // A name "Saier MH, Jr" makes bibtex take "Jr" for the first name.
  void CheckAuthorNames(std::size_t from)
  {
    // Only the first "author" field with a braced value is examined.
    const std::size_t value = AuthorValueStart(from);
    if (value == std::string::npos)
      return;
    int depth = 0;
    std::size_t nameStart = value;
    // Runs one step past the end with a virtual '}', so a value left unclosed still ends its last
    // name.
    for (std::size_t i = value; i <= m_entry.size(); ++i) {
      const char c = i < m_entry.size() ? m_entry[i] : '}';
      if (c == '{') {
        ++depth;
        continue;
      }
      const bool valueEnds = c == '}' && depth == 0;
      if (c == '}' && depth > 0) {
        --depth;
        continue;
      }
      // A name ends before whitespace, "and" in any case and more whitespace, at depth 0 only, so
      // "{Smith and Jones}" stays one name. Because the check at the last byte is false, substr
      // never starts beyond the entry.
      const bool andFollows = depth == 0 && std::isspace(static_cast<unsigned char>(c)) &&
                              Lower(m_entry.substr(i + 1, 4)).starts_with("and") &&
                              i + 4 < m_entry.size() &&
                              std::isspace(static_cast<unsigned char>(m_entry[i + 4]));
      if (valueEnds || andFollows) {
        CheckName(nameStart, i);
        if (valueEnds)
          return;
        // The next name starts at the whitespace after "and"; CheckName trims only the part after
        // the comma.
        nameStart = i + 4;
      }
    }
  }

  void CheckName(std::size_t from, std::size_t to)
  {
    const std::string name = m_entry.substr(from, to - from);
    // Only the "Last, First" form with exactly one comma is examined; "Last, Jr, First" has two
    // and is already in BibTeX's own order.
    if (std::count(name.begin(), name.end(), ',') != 1)
      return;
    const std::string first = Trim(std::string_view(name).substr(name.find(',') + 1));
    // Exact, case-sensitive match: "Saier MH, Jr" gives "Jr", which is reported at the start of
    // the name.
    if (std::find(std::begin(kSuffixes), std::end(kSuffixes), first) != std::end(kSuffixes))
      Add(IDS_CHECK_SUFFIX_AS_FIRST_NAME, first, from);
  }

  // Where the braced value of the "author" field begins, or npos.
  std::size_t AuthorValueStart(std::size_t from) const
  {
    // The search runs on a lower-cased copy, so "Author" and "AUTHOR" match at the same positions.
    const std::string lower = Lower(m_entry);
    for (std::size_t at = lower.find("author", from); at != std::string::npos;
         at = lower.find("author", at + 1)) {
      // A letter or '_' just before it rejects words such as "coauthor"; "authors" fails later
      // because no '=' follows.
      if (at > 0 && (IsLetter(lower[at - 1]) || lower[at - 1] == '_'))
        continue;
      std::size_t i = at + 6;
      while (i < lower.size() && std::isspace(static_cast<unsigned char>(lower[i])))
        ++i;
      if (i >= lower.size() || lower[i] != '=')
        continue;
      ++i;
      while (i < lower.size() && std::isspace(static_cast<unsigned char>(lower[i])))
        ++i;
      // A value in quotes is passed over, and the search goes on to the next "author".
      if (i < lower.size() && lower[i] == '{')
        return i + 1;
    }
    return std::string::npos;
  }

  // References to the caller's objects; m_keys is shared by every entry of one call.
  const std::string& m_entry;
  std::size_t m_index;
  // Lower-cased keys of earlier entries, so two keys that differ only in case collide.
  std::set<std::string>& m_keys;
  std::vector<EntryProblem>& m_problems;
};

}  // namespace

// Entries are checked in order, so of two keys equal without case the later one is reported. Each
// problem's index is the entry's position in `entries`, and an empty vector gives no problems.
std::vector<EntryProblem> CheckBibTeXEntries(const std::vector<std::string>& entries)
{
  std::vector<EntryProblem> problems;
  std::set<std::string> keys;
  for (std::size_t i = 0; i < entries.size(); ++i)
    CBibTeXEntryCheck(entries[i], i, keys, problems).Run();
  return problems;
}
