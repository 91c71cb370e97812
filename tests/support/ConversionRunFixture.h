#pragma once

#include "core/ConversionRun.h"
#include "platform/CurlHttpClient.h"
#include "platform/FileAppender.h"
#include "platform/TransferWait.h"
#include "settings/ImportSchema.h"
#include "settings/MainSettings.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

// What every test of a conversion run starts from: a folder of its own, the
// fake E-utilities service that the default schema's addresses point to, an
// HTTP client that does not pace or wait long, and the real file appender
// writing to the folder. The test brings the services it watches.
class ConversionRunFixture : public testing::Test {
protected:
  ConversionRunFixture()
  {
    m_schema.SetDefaults();
    m_schema.m_strCommand = m_server.SummaryTemplate();
    m_schema.m_strCommandSearch = m_server.SearchTemplate();
  }

  std::string File(const std::string& name) const { return m_dir.File(name); }

  // The inputs of a run on-line for `typed`, and from the Medline file at
  // `medline`, both with the template and the target in the folder.
  CMainSettings Online(const std::string& typed, const std::string& templ) const
  {
    return {File("out.bib"), "", File(templ), typed, 0};
  }
  CMainSettings FromFile(const std::string& medline, const std::string& templ) const
  {
    return {File("out.bib"), File(medline), File(templ), "", 1};
  }

  CConversionServices Services(IMessageBox& owned, IMessageBox& unowned, IBusyCursor& busy,
                               IProfileStore& store, IRecordPreview& preview)
  {
    return {owned, unowned, m_http, m_wait, busy, store, preview, m_sink};
  }

  static CCurlHttpClient::Options QuickClient()
  {
    CCurlHttpClient::Options options;
    options.connectTimeoutSeconds = 5;
    options.stallTimeoutSeconds = 5;
    options.minIntervalMilliseconds = 0;
    return options;
  }

  CTempDir m_dir;
  CFakeEutilsServer m_server;
  CCurlHttpClient m_http{QuickClient()};
  CDirectTransferWait m_wait;
  CImportSchema m_schema;
  CFileAppender m_appender{m_dir.File("state")};
  CFileEntrySink m_sink{m_appender};
};
