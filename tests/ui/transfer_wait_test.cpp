// Waiting for PubMed without freezing: a progress window with "Abbrechen"
// shows while a request is under way, and cancelling ends the wait at once,
// with nothing written and nothing more said.
#include "app/MainWindowControls.h"
#include "app/ui/MainDlg.h"
#include "platform/CurlHttpClient.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/QtTransferWait.h"
#include "search/ui/SearchDlg.h"

#include "tests/support/FakeEutilsServer.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ModalDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;
using Fault = CFakeEutilsServer::Fault;

// The server holds its answers far longer than any cancel may take.
constexpr auto kServerDelay = std::chrono::seconds(30);

std::string SummaryFor(const std::string& pmid)
{
  return "<DocSum><Item Name=\"Author\" Type=\"String\">Autor " + pmid +
         "</Item><Item Name=\"Title\" Type=\"String\">Titel " + pmid +
         ".</Item><Item Name=\"PubDate\" Type=\"Date\">2002</Item></DocSum>";
}

// How the user stops the wait in the progress window.
enum class Stop { Button, Escape, CloseBox };

struct StopCase {
  const char* name;
  Stop stop;
};

void StopTheWait(QWidget& window, Stop stop)
{
  switch (stop) {
  case Stop::Button:
    ButtonByText(window, "Abbrechen")->click();
    break;
  case Stop::Escape:
    QTest::keyClick(&window, Qt::Key_Escape);
    break;
  case Stop::CloseBox:
    window.close();
    break;
  }
}

class TransferWaitTest : private CWithTestApplication, public ::testing::TestWithParam<StopCase> {
protected:
  TransferWaitTest()
  {
    InitNetworkLayer();
    m_schema.SetDefaults();
    m_schema.m_strCommand = m_server.SummaryTemplate();
    m_schema.m_strCommandSearch = m_server.SearchTemplate();
  }

  // Stops the next wait as the row says and notes the progress window's text.
  void StopNextWait()
  {
    WhenModal(
        [this](QWidget& window) {
          m_progressText = qobject_cast<QProgressDialog*>(&window)->labelText();
          StopTheWait(window, GetParam().stop);
        },
        std::chrono::seconds(20),
        [](const QWidget& window) {
          return qobject_cast<const QProgressDialog*>(&window) != nullptr;
        });
  }

  CFakeEutilsServer m_server;
  CImportSchema m_schema;
  CCurlHttpClient m_http{CCurlHttpClient::Options{5, 10, 0, 1u << 20}};
  CQtTransferWait m_wait{std::chrono::milliseconds(50)};  // after the client it uses
  CFakeServices m_fakes;
  CServices m_services{m_fakes.messages, m_fakes.store,   m_http,           m_wait, m_fakes.busy,
                       m_fakes.files,    m_fakes.browser, m_fakes.appender, {}};
  QString m_progressText;
};

TEST_P(TransferWaitTest, CancellingTheFetchEndsTheRunAtOnceWithoutWriting)
{
  CTempDir dir;
  std::ofstream(dir.File("entry.sty")) << "<BeginSeparator> and <EndSeparator>"
                                          "<BeginTemplate>###TI###\n<EndTemplate>";
  m_server.AddSummary("123", SummaryFor("123"));
  m_server.SetDelay(kServerDelay);
  m_fakes.store.WriteProfileString("Schema", "Command", m_server.SummaryTemplate());
  CMainDlg window(nullptr, m_services);
  window.show();
  qobject_cast<QLineEdit*>(window.Control(IDC_PUBMED_ID))->setText("123");
  qobject_cast<QLineEdit*>(window.Control(IDC_TEMPLATE_FILE))
      ->setText(QString::fromStdString(dir.File("entry.sty")));
  qobject_cast<QLineEdit*>(window.Control(IDC_EXPORT_FILE))
      ->setText(QString::fromStdString(dir.File("out.bib")));

  StopNextWait();
  const auto start = Clock::now();
  qobject_cast<QAbstractButton*>(window.Control(IDOK))->click();

  EXPECT_LT(Clock::now() - start, kServerDelay / 2) << "the run waited for the server";
  EXPECT_EQ(m_progressText, "Datensatz wird von PubMed geladen…");
  for (const MessageBoxRequest& box : m_fakes.messages.m_shown)
    ADD_FAILURE() << "a message after the cancel: " << box.text;
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.bib")));
  EXPECT_TRUE(m_fakes.appender.m_calls.empty());
  EXPECT_TRUE(window.isVisible());

  // The next run, with a server that answers, goes through to the entry.
  m_server.SetDelay(std::chrono::milliseconds(0));
  // The cancelled transfer may still hold the connection for a moment, so a
  // progress window may come first.
  WhenModal([](QWidget& preview) { ButtonByText(preview, "Übernehmen")->click(); },
            std::chrono::seconds(20),
            [](const QWidget& shown) { return shown.windowTitle() == "Vorschau"; });
  m_fakes.messages.ScriptAnswer(IDYES);
  qobject_cast<QAbstractButton*>(window.Control(IDOK))->click();
  ASSERT_EQ(m_fakes.appender.m_calls.size(), 1u);
  EXPECT_EQ(m_fakes.appender.m_calls[0].path, dir.File("out.bib"));
}

// The search stops with the request under way: no further request, no
// message, and the dialog stays open with its criteria.
TEST_P(TransferWaitTest, CancellingASearchStopsItAndKeepsTheDialogOpen)
{
  m_server.AddSearch("Smith+J[author]", "<IdList><Id>31</Id><Id>32</Id><Id>33</Id></IdList>");
  m_server.SetDefaultSummary(SummaryFor("31"));
  m_server.SetFault(Fault::Stall);
  CSearchDlg dialog(nullptr, m_schema, m_services);
  dialog.m_strAuthors = "Smith J";

  int rowsAfterCancel = -1;
  bool openAfterCancel = false;
  WhenModal([&](QWidget&) {
    StopNextWait();
    qobject_cast<QAbstractButton*>(FindControl(dialog, 1051))->click();
    rowsAfterCancel = dialog.HitList()->topLevelItemCount();
    openAfterCancel = dialog.isVisible();
    dialog.reject();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  EXPECT_EQ(m_progressText, "PubMed wird durchsucht…");
  EXPECT_TRUE(openAfterCancel);
  EXPECT_EQ(rowsAfterCancel, 0);
  EXPECT_EQ(dialog.m_strAuthors, "Smith J");
  EXPECT_TRUE(m_fakes.messages.m_shown.empty());
  EXPECT_EQ(m_server.Requests().size(), 1u) << "a request after the cancel";
}

INSTANTIATE_TEST_SUITE_P(Ways, TransferWaitTest,
                         ::testing::Values(StopCase{"Abbrechen", Stop::Button},
                                           StopCase{"Escape", Stop::Escape},
                                           StopCase{"CloseBox", Stop::CloseBox}),
                         [](const ::testing::TestParamInfo<StopCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
