// The desktop program: starts the platform's services and runs the main
// window until it closes.
#include "app/ConverterApp.h"
#include "app/DesktopCommandLine.h"
#include "app/ui/MainDlg.h"
#include "platform/CurlHttpClient.h"
#include "platform/FileAppender.h"
#include "platform/ProgramPaths.h"
#include "platform/QtProfileStore.h"
#include "platform/Services.h"
#include "platform/StringTable.h"
#include "platform/Version.h"
#include "platform/ui/QtBrowser.h"
#include "platform/ui/QtBusyCursor.h"
#include "platform/ui/QtFileChooser.h"
#include "platform/ui/QtMessageBox.h"
#include "platform/ui/QtTransferWait.h"
#include "platform/ui/UiTranslation.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

class CDesktopPlatform : public IAppPlatform {
public:
  bool InitNetworkLayer() override { return ::InitNetworkLayer(); }

  void RunMainWindow() override
  {
    CQtProfileStore store("Tovra", "lexoria");
    CCurlHttpClient http;
    CQtTransferWait wait;  // after the client: it waits for cancelled transfers that use it
    CQtBusyCursor busy;
    CQtFileChooser files(m_messages);
    CQtBrowser browser;
    CFileAppender appender(ProgramStateDir());
    appender.RecoverInterrupted();
    CServices services{
        m_messages, store, http, wait, busy, files, browser, appender, InstalledTemplatesDir()};
    CMainDlg mainWindow(nullptr, services);
    mainWindow.exec();
  }

  IMessageBox& Messages() override { return m_messages; }

private:
  CQtMessageBox m_messages;
};

}  // namespace

int main(int argc, char** argv)
{
  if (const auto status =
          AnswerDesktopCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout))
    return *status;

  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tovra"));
  QApplication::setApplicationName(QStringLiteral("lexoria"));
  QApplication::setApplicationVersion(QStringLiteral(LEXORIA_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("com.tovra.lexoria"));

  // German, or English for an English locale: the program's texts, its
  // string table and Qt's own dialogs (the file chooser) alike.
  const UiLanguage language = LanguageFromEnvironment();
  const CStringTable strings = CStringTable::Shipped(language);
  InstallStringTable(&strings);
  const CUiTranslation translation(language);

  CDesktopPlatform platform;
  return CConverterApp().InitInstance(platform);
}
