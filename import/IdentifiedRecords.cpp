#include "import/IdentifiedRecords.h"

#include "import/ArticleIdentifiers.h"
#include "import/ImportTools.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/UrlEncoding.h"
#include "record/FormatString.h"
#include "settings/ImportSchema.h"

#include <algorithm>
#include <cctype>
#include <set>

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

// An identifier read from the field and the id it is asked for by; "" for a
// DOI that the search did not find.
struct AskedId {
  std::string name;
  std::string id;
};

}  // namespace

bool FetchIdentifiedRecords(const CImportTools& tools, const std::string& input,
                            const CImportSchema& schema, const std::string& separator,
                            IHttpClient& http, IMessageBox& messages, std::string& document,
                            std::vector<SourceRecord>& records, std::vector<std::string>& unfound)
{
  records.clear();
  unfound.clear();
  std::vector<AskedId> asked;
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
    asked.push_back({id.value, found});
    if (!found.empty())
      ids += (ids.empty() ? "" : ",") + found;
  }
  if (!ids.empty()) {
    if (!tools.FetchUrlText(document, schema.m_strCommand, ids, http, messages))
      return false;
    records = ReadSummaryRecords(tools, document, schema, separator);
  }

  std::set<std::string> given;
  bool told = true;  // each record says which id it is
  for (const SourceRecord& record : records) {
    given.insert(record.pmid);
    told = told && !record.pmid.empty();
  }
  for (const AskedId& id : asked)
    if (id.id.empty() || (told && given.count(id.id) == 0))
      unfound.push_back(id.name);
  return true;
}

void ReportUnfound(const std::vector<std::string>& unfound, std::size_t recordsFound,
                   IMessageBox& messages)
{
  if (unfound.empty())
    return;
  if (recordsFound == 0 && unfound.size() == 1) {
    ShowError(messages, LoadResString(IDS_NO_RECORDS_FOUND));
    return;
  }
  std::string names;
  for (const std::string& name : unfound)
    names += (names.empty() ? "\"" : ", \"") + name + "\"";
  ShowError(messages, FormatOneString(LoadResString(IDS_NOTHING_FOUND_FOR), names));
}
