#include "core/EntryRenderer.h"

#include "import/ImportTools.h"
#include "record/ArticleRecord.h"

#include <array>

namespace {

struct Placeholder {
  const char* text;
  std::string CArticleRecord::*field;
};

// The order of replacement: a field that holds a later placeholder is itself
// subject to that later step.
constexpr std::array<Placeholder, 11> kPlaceholders{{
    {"###AU###", &CArticleRecord::m_strAuthors},
    {"###KEY###", &CArticleRecord::m_strCiteKey},
    {"###IP###", &CArticleRecord::m_strIssue},
    {"###TA###", &CArticleRecord::m_strJournal},
    {"###LA###", &CArticleRecord::m_strLanguage},
    {"###NOTE###", &CArticleRecord::m_strNote},
    {"###PG###", &CArticleRecord::m_strPages},
    {"###TI###", &CArticleRecord::m_strTitle},
    {"###URL###", &CArticleRecord::m_strURL},
    {"###VI###", &CArticleRecord::m_strVolume},
    {"###DP###", &CArticleRecord::m_strYear},
}};

}  // namespace

std::string RenderEntry(const CArticleRecord& record, const std::string& templateBlock)
{
  const CImportTools tools;
  std::string entry = templateBlock;
  for (const Placeholder& placeholder : kPlaceholders)
    entry = tools.ReplaceNoCase(entry, placeholder.text, record.*placeholder.field);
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

