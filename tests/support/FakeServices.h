#pragma once

#include "platform/BusyCursor.h"
#include "platform/HttpClient.h"
#include "platform/MemoryProfileStore.h"
#include "platform/Services.h"
#include "platform/TransferWait.h"
#include "tests/support/FakeBrowser.h"
#include "tests/support/FakeFileAppender.h"
#include "tests/support/FakeFileChooser.h"
#include "tests/support/FakeMessageBox.h"

#include <string>
#include <vector>

// An HTTP client that reaches nothing and records what was asked for and
// how it was told to ask.
class CUnreachableHttpClient : public IHttpClient {
public:
  HttpResponse Get(const std::string& url) override
  {
    m_urls.push_back(url);
    return {false, 0, {}, "unreachable"};
  }
  void SetEtiquette(const RequestEtiquette& etiquette) override { m_etiquette = etiquette; }
  std::vector<std::string> m_urls;
  RequestEtiquette m_etiquette;
};

// A complete set of recording fakes, bundled as the program's services; no
// templates are installed unless a test names a folder.
struct CFakeServices {
  CFakeMessageBox messages;
  CMemoryProfileStore store;
  CUnreachableHttpClient http;
  CDirectTransferWait wait;
  CNoBusyCursor busy;
  CFakeFileChooser files;
  CFakeBrowser browser;
  CFakeFileAppender appender;
  CServices services{messages, store, http, wait, busy, files, browser, appender, {}};
};
