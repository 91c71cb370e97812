#include "import/ImportTools.h"

#include "record/FormatString.h"
#include "platform/HttpClient.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

bool CImportTools::FetchUrlText(std::string& document, const std::string& urlTemplate,
                                const std::string& value, IHttpClient& http,
                                IMessageBox& messages) const
{
  // Only a 2xx answer is a document; an error page never reaches a parser.
  const HttpResponse response = http.Get(FormatOneString(urlTemplate, value));
  if (response.cancelled)
    return false;  // the user stopped it; there is nothing to report
  if (!response.ok || response.body.empty()) {
    std::string message = LoadResString(IDS_CONNECTION_FAILED);
    const long status = response.status;
    // Appended piece by piece: `"\n" + text` makes GCC 12 at -O3 report a
    // false overlap (-Wrestrict).
    if (status != 0 && (status < 200 || status > 299)) {
      message += '\n';
      message += FormatOneString(LoadResString(IDS_HTTP_STATUS), std::to_string(status));
    }
    ShowError(messages, message);
    return false;
  }
  // The document is text: it ends at the first NUL byte.
  document = response.body.substr(0, response.body.find('\0'));
  return true;
}
