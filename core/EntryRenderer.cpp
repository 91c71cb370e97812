#include "core/EntryRenderer.h"

#include "core/FieldEscapers.h"
#include "core/FieldEscaping.h"
#include "import/ImportTools.h"
#include "record/ArticleRecord.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct Placeholder {
  std::string_view name;
  std::string CArticleRecord::*field;
};

// The order of replacement of bare placeholders: a field that holds a later
// placeholder is itself subject to that later step.
constexpr std::array<Placeholder, 11> kPlaceholders{{
    {"AU", &CArticleRecord::m_strAuthors},
    {"KEY", &CArticleRecord::m_strCiteKey},
    {"IP", &CArticleRecord::m_strIssue},
    {"TA", &CArticleRecord::m_strJournal},
    {"LA", &CArticleRecord::m_strLanguage},
    {"NOTE", &CArticleRecord::m_strNote},
    {"PG", &CArticleRecord::m_strPages},
    {"TI", &CArticleRecord::m_strTitle},
    {"URL", &CArticleRecord::m_strURL},
    {"VI", &CArticleRecord::m_strVolume},
    {"DP", &CArticleRecord::m_strYear},
}};

constexpr std::string_view kFence = "###";
constexpr std::size_t kFormatCount = 5;

bool IsAsciiLetter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::optional<std::size_t> PlaceholderIndex(std::string_view name)
{
  for (std::size_t i = 0; i < kPlaceholders.size(); ++i) {
    const std::string_view known = kPlaceholders[i].name;
    bool same = name.size() == known.size();
    for (std::size_t c = 0; same && c < name.size(); ++c)
      same = (name[c] & ~0x20) == known[c];
    if (same)
      return i;
  }
  return std::nullopt;
}

// One placeholder in the template block.
struct Token {
  std::size_t at = 0;
  std::size_t length = 0;
  std::size_t field = 0;              // index into kPlaceholders
  std::optional<FieldFormat> format;  // none: a bare placeholder
};

// The placeholder that starts at `at`, which holds "###", if any.
std::optional<Token> TokenAt(std::string_view text, std::size_t at)
{
  std::size_t end = at + kFence.size();
  while (end < text.size() && IsAsciiLetter(text[end]))
    ++end;
  const std::optional<std::size_t> field =
      PlaceholderIndex(text.substr(at + kFence.size(), end - at - kFence.size()));
  if (!field)
    return std::nullopt;
  Token token{at, 0, *field, std::nullopt};
  if (text.substr(end, 1) == "|") {
    std::size_t formatEnd = end + 1;
    while (formatEnd < text.size() && IsAsciiLetter(text[formatEnd]))
      ++formatEnd;
    token.format = ParseFieldFormat(text.substr(end + 1, formatEnd - end - 1));
    if (!token.format)
      return std::nullopt;
    end = formatEnd;
  }
  if (text.substr(end, kFence.size()) != kFence)
    return std::nullopt;
  token.length = end + kFence.size() - at;
  return token;
}

// The placeholders of the template, found in one scan from left to right;
// of the bare ones only the first of each name.
std::vector<Token> FindTokens(std::string_view text)
{
  std::vector<Token> tokens;
  std::array<bool, kPlaceholders.size()> seen{};
  for (std::size_t at = text.find(kFence); at != std::string_view::npos;
       at = text.find(kFence, at)) {
    const std::optional<Token> token = TokenAt(text, at);
    if (!token) {
      ++at;
      continue;
    }
    at += token->length;
    if (!token->format) {
      if (seen[token->field])
        continue;  // a later occurrence stays as it stands
      seen[token->field] = true;
    }
    tokens.push_back(*token);
  }
  return tokens;
}

// Whether replacing the bare placeholders all at once gives what replacing
// them one after the other gives: no field can form a placeholder with its
// neighbours or hold one itself.
bool OnePassMatchesSteps(std::string_view text, const std::vector<Token>& tokens,
                         const CArticleRecord& record)
{
  for (const Token& token : tokens) {
    // Any placeholder a field could bring in holds "###": with neighbours
    // that cannot extend a placeholder, nothing else can form one.
    if ((record.*kPlaceholders[token.field].field).find(kFence) != std::string::npos)
      return false;
    const std::size_t after = token.at + token.length;
    if ((token.at > 0 && (text[token.at - 1] == '#' || IsAsciiLetter(text[token.at - 1]))) ||
        (after < text.size() && (text[after] == '#' || IsAsciiLetter(text[after]))))
      return false;
  }
  return true;
}

// Bare placeholders one after the other, each step on the result of the
// previous one, as stored templates have always been filled in.
std::string ReplaceStepByStep(const CArticleRecord& record, const std::string& templateBlock)
{
  const CImportTools tools;
  std::string entry = templateBlock;
  for (const Placeholder& placeholder : kPlaceholders)
    entry = tools.ReplaceNoCase(entry, "###" + std::string(placeholder.name) + "###",
                                record.*placeholder.field);
  return entry;
}

}  // namespace

std::string RenderEntry(const CArticleRecord& record, const std::string& templateBlock,
                        const std::string& authorSeparator)
{
  return RenderEntry(record, templateBlock, authorSeparator, CByteStops::Widest());
}

std::string RenderEntry(const CArticleRecord& record, const std::string& templateBlock,
                        const std::string& authorSeparator, CByteStops::Width width)
{
  const std::vector<Token> tokens = FindTokens(templateBlock);
  const bool modified = std::any_of(tokens.begin(), tokens.end(),
                                    [](const Token& t) { return t.format.has_value(); });
  // A template of bare placeholders only keeps its step-by-step meaning,
  // including the odd cases where a field's text forms a placeholder.
  if (!modified && !OnePassMatchesSteps(templateBlock, tokens, record))
    return ReplaceStepByStep(record, templateBlock);

  // Room for every field as long as it is expected to be when escaped, and
  // once for the slack the escaper takes beyond that and hands back: the
  // entry is written without growing.
  std::size_t size = templateBlock.size() + (modified ? EscapedRoom(0) : 0);
  for (const Token& token : tokens) {
    const std::string& raw = record.*kPlaceholders[token.field].field;
    size += token.format ? EscapedRoom(raw.size()) - EscapedRoom(0) : raw.size();
  }
  std::string entry;
  entry.reserve(size);
  // Where the first text of each field and format stands in the entry: a
  // placeholder repeated is copied from there, not escaped again.
  struct Written {
    std::size_t at = 0;
    std::optional<std::size_t> length;
  };
  std::array<std::array<Written, kFormatCount>, kPlaceholders.size()> written{};
  std::size_t copied = 0;
  for (const Token& token : tokens) {
    entry.append(templateBlock, copied, token.at - copied);
    copied = token.at + token.length;
    const std::string& raw = record.*kPlaceholders[token.field].field;
    if (!token.format) {
      entry += raw;
      continue;
    }
    Written& first = written[token.field][static_cast<std::size_t>(*token.format)];
    if (first.length) {
      entry.append(entry, first.at, *first.length);
      continue;
    }
    first.at = entry.size();
    const bool authors = kPlaceholders[token.field].field == &CArticleRecord::m_strAuthors;
    if (authors && *token.format == FieldFormat::Latex)
      entry += EscapeLatexAuthors(raw, authorSeparator, width);
    else
      AppendEscapedField(entry, raw, *token.format, width);
    first.length = entry.size() - first.at;
  }
  entry.append(templateBlock, copied);
  return entry;
}

// Text files on Windows end their lines with CR LF; elsewhere LF stays LF,
// so a file is never given mixed line ends.
std::string ToPlatformLineEnds(const std::string& text)
{
#ifdef _WIN32
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
#else
  return text;
#endif
}
