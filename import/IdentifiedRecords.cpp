#include "import/IdentifiedRecords.h"

#include "import/ArticleIdentifiers.h"
#include "import/ImportTools.h"
#include "platform/UrlEncoding.h"
#include "settings/ImportSchema.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsNumber(const std::string& text)
{
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A typed identifier as one value of the request's id list: a number as it
// stands, anything else escaped so that it cannot leave its query value.
std::string IdValue(const std::string& typed)
{
  return IsNumber(typed) ? typed : PercentEncode(typed);
}

}  // namespace

bool FetchIdentifiedRecords(const CImportTools& tools, const std::string& input,
                            const CImportSchema& schema, const std::string& separator,
                            IHttpClient& http, IMessageBox& messages, std::string& document,
                            std::vector<SourceRecord>& records)
{
  records.clear();
  std::string ids;
  for (const ArticleIdentifier& id : ReadArticleIdentifiers(input)) {
    std::string found = IdValue(id.value);
    if (id.kind == ArticleIdentifier::Kind::Doi) {
      std::string answer;
      if (!tools.FetchUrlText(answer, schema.m_strCommandSearch,
                              PercentEncode(id.value, "/") + "[doi]", http, messages))
        return false;
      // A DOI names one article; should the index list more, the first counts.
      found = tools.CollectBetween(answer, "<Id>", "</Id>", ",");
      found = found.substr(0, found.find(','));
    }
    if (!found.empty())
      ids += (ids.empty() ? "" : ",") + found;
  }
  if (ids.empty())
    return true;
  if (!tools.FetchUrlText(document, schema.m_strCommand, ids, http, messages))
    return false;
  records = ReadSummaryRecords(tools, document, schema, separator);
  return true;
}
