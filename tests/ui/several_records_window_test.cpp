// A conversion from the main window over several records, with the real
// preview and the real message boxes; only the network and the choosers are
// fakes, and the entries go to a real file.
#include "app/ui/MainDlg.h"
#include "app/ui/PreviewDlg.h"
#include "import/ImportTools.h"
#include "import/SourceRecords.h"
#include "platform/FileAppender.h"
#include "platform/Services.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/QtMessageBox.h"

#include "tests/support/FakeServices.h"
#include "tests/support/FixtureEntries.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/ModalDialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These strings are compared with the text of the real message boxes as they show.
const QString kSaveQuestion = "Soll der Datensatz gespeichert werden?\n"
                              "(Die Zieldatei wird dabei verändert!)";
const QString kAlreadyThere = "Dieser Artikel steht bereits in der Zieldatei. Trotzdem anhängen?";
const QString kImported = "Der Datensatz wurde erfolgreich nach \"out.bib\" importiert!";

// Clicks the button with the given text (its mnemonic aside).
std::function<void(QWidget&)> Click(const QString& text)
{
  return [text](QWidget& dialog) {
    QAbstractButton* button = ButtonByText(dialog, text);
    // ASSERT_NE inside a void lambda only leaves this step; the test itself goes on.
    ASSERT_NE(button, nullptr) << text.toStdString();
    button->click();
  };
}

// "Übernehmen" in the preview, then the answer to its question.
std::vector<ModalStep> Take(const QString& previewTitle, const QString& answer)
{
  // Two steps per record: "Übernehmen" in the preview, reached by its IDOK control, and then the
  // chosen button in the save question.
  return {{Titled(previewTitle),
           [](QWidget& preview) {
             qobject_cast<QAbstractButton*>(qobject_cast<CPreviewDlg*>(&preview)->Control(IDOK))
                 ->click();
           }},
          {Titled(kSaveQuestion), Click(answer)}};
}

// Concatenates the parts in the given order, which must match the order in which the dialogs show.
std::vector<ModalStep> Joined(const std::vector<std::vector<ModalStep>>& parts)
{
  std::vector<ModalStep> steps;
  for (const std::vector<ModalStep>& part : parts)
    steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

class SeveralRecordsWindowTest : private CWithTestApplication, public testing::Test {
protected:
  // The template is written once per fixture and used by every conversion in the test.
  SeveralRecordsWindowTest() { WriteBytes(m_dir.File("t.sty"), kTitleAndUrlTemplate); }

  // Converts `fixture` from the main window; `steps` work the dialogs that show.
  void Convert(const std::string& fixture, std::vector<ModalStep> steps)
  {
    // The fixture is copied into the temporary directory, so the conversion reads only that copy.
    WriteBytes(m_dir.File("in.txt"), ReadBytes(LEXORIA_TEST_DATA_DIR "/medline/" + fixture));
    m_store.WriteProfileInt("Settings", "ImportFormat", 1);
    m_store.WriteProfileString("Settings", "ImportFile", m_dir.File("in.txt"));
    m_store.WriteProfileString("Settings", "TemplateFile", m_dir.File("t.sty"));
    m_store.WriteProfileString("Settings", "ExportFile", m_dir.File("out.bib"));
    CMainDlg window(nullptr, m_services);
    window.show();
    // Every modal dialog is noted as it shows, before its step acts on it.
    for (ModalStep& step : steps)
      step.action = [this, act = step.action](QWidget& dialog) {
        const auto* box = qobject_cast<const QMessageBox*>(&dialog);
        // Message boxes are recorded by their text and other dialogs by their window title.
        m_seen.push_back((box != nullptr ? box->text() : dialog.windowTitle()).toStdString());
        act(dialog);
      };
    // The steps are queued before the click because the click does not return until the conversion
    // run and all its dialogs have finished.
    WhenModals(std::move(steps));
    qobject_cast<QPushButton*>(window.Control(IDOK))->click();
  }

  // Reads the whole target file, so tests can compare it byte for byte with the expected entries.
  std::string Target() const { return ReadBytes(m_dir.File("out.bib")); }

  CTempDir m_dir;
  CQtMessageBox m_boxes;
  CMemoryProfileStore m_store;
  CUnreachableHttpClient m_http;
  CDirectTransferWait m_wait;
  CNoBusyCursor m_busy;
  CFakeFileChooser m_files;
  CFakeBrowser m_browser;
  // The appender keeps its state file inside the temporary directory along with the other files.
  CFileAppender m_appender{m_dir.File("state")};
  CServices m_services{m_boxes, m_store,   m_http,     m_wait, m_busy,
                       m_files, m_browser, m_appender, {}};
  std::vector<std::string> m_seen;  // each dialog's title, or a box's text
};

// Three records are answered Ja, Nein, Ja, so the closing note counts 2 of 3 and the target holds
// records 0 and 2.
TEST_F(SeveralRecordsWindowTest, EachRecordHasItsNumberedPreviewAndOneNoteEnds)
{
  const QString note = "2 von 3 Datensätzen wurden an \"out.bib\" angehängt.";
  QMessageBox::Icon noteIcon = QMessageBox::NoIcon;
  Convert(kThreeRecords, Joined({Take("Vorschau (1 von 3)", "Ja"),
                                 Take("Vorschau (2 von 3)", "Nein"),
                                 Take("Vorschau (3 von 3)", "Ja"),
                                 {{Titled(note), [&noteIcon](QWidget& box) {
                                     noteIcon = qobject_cast<QMessageBox*>(&box)->icon();
                                     Click("OK")(box);
                                   }}}}));

  const std::string question = kSaveQuestion.toStdString();
  EXPECT_EQ(m_seen, (std::vector<std::string>{"Vorschau (1 von 3)", question, "Vorschau (2 von 3)",
                                              question, "Vorschau (3 von 3)", question,
                                              note.toStdString()}));
  EXPECT_EQ(noteIcon, QMessageBox::Information);
  // "Nein" skipped the second record only.
  EXPECT_EQ(Target(), EntriesOf(kThreeRecords, {0, 2}));
}

// Cancelling in the second preview means no save question follows. Four dialogs show: preview 1,
// its question, preview 2 and the note. Only record 0 reaches the target.
TEST_F(SeveralRecordsWindowTest, CancelInAPreviewStopsTheRest)
{
  const QString note = "1 von 3 Datensätzen wurden an \"out.bib\" angehängt.";
  Convert(kThreeRecords, Joined({Take("Vorschau (1 von 3)", "Ja"),
                                 {{Titled("Vorschau (2 von 3)"), Click("Abbrechen")},
                                  {Titled(note), Click("OK")}}}));

  EXPECT_EQ(m_seen.size(), 4U);
  EXPECT_EQ(Target(), EntriesOf(kThreeRecords, {0}));
}

TEST_F(SeveralRecordsWindowTest, SecondConversionAsksFirstWithNoAsTheDefault)
{
  // The first conversion asks nothing before its preview, titled as always.
  Convert(kOneRecord, Joined({Take("Vorschau", "Ja"), {{Titled(kImported), Click("OK")}}}));
  const std::string question = kSaveQuestion.toStdString();
  EXPECT_EQ(m_seen, (std::vector<std::string>{"Vorschau", question, kImported.toStdString()}));
  // The target after one import is kept to compare with the later runs.
  const std::string once = Target();
  ASSERT_EQ(once, EntriesOf(kOneRecord, {0}));

  // Enter answers "Nein": no preview, nothing appended.
  m_seen.clear();
  QString defaultButton;
  // Return fires the box's default button, so the answer is whatever the default is, and the test
  // records that button.
  Convert(kOneRecord, {{Titled(kAlreadyThere), [&defaultButton](QWidget& box) {
                          defaultButton = PlainLabelText(
                              qobject_cast<QMessageBox*>(&box)->defaultButton()->text());
                          QTest::keyClick(&box, Qt::Key_Return);
                        }}});
  EXPECT_EQ(m_seen, std::vector<std::string>{kAlreadyThere.toStdString()});
  EXPECT_EQ(defaultButton, "Nein");
  EXPECT_EQ(Target(), once);

  // "Ja" by its letter: the preview follows and the entry is appended again.
  m_seen.clear();
  Convert(kOneRecord, Joined({{{Titled(kAlreadyThere),
                                [](QWidget& box) {
                                  // The box must be the active window before the key goes in, or
                                  // Alt+J would not reach it.
                                  EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
                                  QTest::keyClick(&box, Qt::Key_J, Qt::AltModifier);
                                }}},
                              Take("Vorschau", "Ja"),
                              {{Titled(kImported), Click("OK")}}}));
  EXPECT_EQ(m_seen, (std::vector<std::string>{kAlreadyThere.toStdString(), "Vorschau", question,
                                              kImported.toStdString()}));
  // A second "Ja" appends the same entry after the first one, so the file holds the single import
  // twice.
  EXPECT_EQ(Target(), once + once);
}

}  // namespace
