/*
 * Tests the platform's Qt adapters on their own, without the main dialog: the conversion of filter
 * strings to Qt name filters, the screening of URLs before they go to the desktop, the byte round
 * trip through a line edit, the length cap shared by QLineEdit and QPlainTextEdit, and the file
 * chooser's question about creating a new file. Most tests are table-driven, with each row named
 * in the failure output. Message boxes go to a scripted CFakeMessageBox whose m_shown list records
 * each box.
 */
#include "platform/ui/WidgetOwner.h"
#include "platform/ui/EditLength.h"
#include "platform/ui/LineEditText.h"
#include "platform/ui/QtBrowser.h"
#include "platform/ui/QtFileChooser.h"

#include "tests/support/FakeMessageBox.h"
#include "tests/ui/ModalDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

TEST(QtNameFiltersTest, KeepTheNamesAndCarryThePatternsForQt)
{
  struct Case {
    std::string filter;
    QStringList expected;
  };
  // Pairs of "name|patterns" become "name (patterns)", with ';' turned into a space and "*.*" into
  // "*". For example, "*.htm;*.html" becomes "(*.htm *.html)". A lone final pair without "||"
  // still yields one entry, and an empty string yields none.
  const Case cases[] = {
      {"BibTeX-Dateien (*.bib)|*.bib|HTML-Dateien (*.htm; *.html)|*.htm;*.html|Alle Dateien (*.*)|*.*||",
       {"BibTeX-Dateien (*.bib) (*.bib)", "HTML-Dateien (*.htm; *.html) (*.htm *.html)",
        "Alle Dateien (*.*) (*)"}},
      {"Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||",
       {"Text-Dateien (*.txt) (*.txt)", "Alle Dateien (*.*) (*)"}},
      {"Ohne Ende|*.x", {"Ohne Ende (*.x)"}},
      {"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(BrowsableUrlTest, OnlyWebAddressesReachTheDesktop)
{
  struct Case {
    std::string url;
    QString expected;  // empty: refused
  };
  // Only http and https pass, with spaces percent-encoded ("a b" becomes "a%20b"). File URLs, bare
  // paths, javascript and a bare number all yield an empty URL.
  const Case cases[] = {
      {"https://pubmed.example/?list_uids=12345", "https://pubmed.example/?list_uids=12345"},
      {"http://pubmed.example/?list_uids=a b", "http://pubmed.example/?list_uids=a%20b"},
      {"https://pubmed.example/?list_uids=1;xdg-open /bin/sh",
       "https://pubmed.example/?list_uids=1;xdg-open%20/bin/sh"},
      {"file:///usr/share/applications/evil.desktop", ""},
      {"/bin/sh", ""},
      {"javascript:alert(1)", ""},
      {"12345", ""},
  };
  TestApplication();
  for (const Case& c : cases)
    EXPECT_EQ(BrowsableUrl(c.url).toString(QUrl::FullyEncoded), c.expected) << c.url;
}

TEST(LineEditTextTest, UneditedBytesComeBackAndLongValuesAreNotCut)
{
  TestApplication();
  QLineEdit edit;
  // With a cap of 5, the three values are a single byte that is not UTF-8, UTF-8 text, and 12
  // characters, which is more than the cap. Each must come back byte for byte when it has not been
  // edited.
  CLineEditText text(edit, 5);
  for (const std::string& bytes :
       {std::string("M\xfcller"), std::string("Müller"), std::string(12, 'x')}) {
    text.Show(bytes);
    EXPECT_EQ(text.Take(), bytes);
  }
}

// Typing and pasting stop at the cap; a longer value put in by the program is
// shown whole, and the cap follows it down as the user shortens it.
TEST(EditLengthTest, TypingAndPastingStopAtTheCapButAValuePutInIsNotCut)
{
  TestApplication();
  struct Case {
    const char* name;
    QString shown;
    std::function<void(QWidget&)> edit;
    std::string expected;
  };
  // Each action first moves to End, so text is added after the value that was put in.
  const auto typeAtEnd = [](const char* keys) {
    return [keys](QWidget& field) {
      QTest::keyClick(&field, Qt::Key_End);
      QTest::keyClicks(&field, keys);
    };
  };
  const auto paste = [](const char* text) {
    return [text](QWidget& field) {
      QTest::keyClick(&field, Qt::Key_End);
      QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
      QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    };
  };
  // "abc" plus "defgh" with a cap of 5 keeps "abcde". In the middle paste only "XY" fits, giving
  // "aXYbc". After the 10-character value is shortened to 9, the cap is 9, so "xy" is refused and
  // "012345678" remains.
  const Case cases[] = {
      {"typing", "abc", typeAtEnd("defgh"), "abcde"},
      {"paste", "abc", paste("defgh"), "abcde"},
      {"paste in the middle", "abc",
       [](QWidget& field) {
         QTest::keyClick(&field, Qt::Key_Home);
         QTest::keyClick(&field, Qt::Key_Right);
         QGuiApplication::clipboard()->setText("XYZ");
         QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
       },
       "aXYbc"},
      {"long value", "0123456789", [](QWidget&) {}, "0123456789"},
      {"long value typed on", "0123456789", typeAtEnd("x"), "0123456789"},
      {"long value shortened", "0123456789",
       [](QWidget& field) {
         QTest::keyClick(&field, Qt::Key_End);
         QTest::keyClick(&field, Qt::Key_Backspace);
         QTest::keyClicks(&field, "xy");
       },
       "012345678"},
  };
  for (const Case& c : cases) {
    // Each row gets fresh widgets. The cap is set before SetLimitedText, so the test also checks
    // that a value put in by the program bypasses the cap.
    QLineEdit line;
    LimitEditLength(line, 5);
    SetLimitedText(line, c.shown);
    line.show();
    c.edit(line);
    EXPECT_EQ(line.text().toStdString(), c.expected) << "line: " << c.name;

    QPlainTextEdit note;
    LimitEditLength(note, 5);
    SetLimitedText(note, c.shown);
    note.show();
    c.edit(note);
    EXPECT_EQ(note.toPlainText().toStdString(), c.expected) << "note: " << c.name;
  }
}

// Keeping the cap leaves the cursor where the user types and the edit undoable.
TEST(EditLengthTest, TypingInTheMiddleKeepsTheCursorAndTheUndoHistory)
{
  TestApplication();
  QLineEdit edit;
  CLineEditText text(edit, 10);
  text.Show("abc");
  edit.show();
  // The cursor sits after "a", so typing "XY" must leave it at 3, just after the inserted text.
  edit.setCursorPosition(1);

  QTest::keyClicks(&edit, "XY");

  EXPECT_EQ(edit.text(), "aXYbc");
  EXPECT_EQ(edit.cursorPosition(), 3);
  // A single undo must restore "abc".
  edit.undo();
  EXPECT_EQ(edit.text(), "abc");
}

class FileChooserDialogTest : public ::testing::Test {
protected:
  FileChooserDialogTest() { TestApplication(); }

  // QTemporaryDir removes its directory when the fixture is destroyed, so the files created by one
  // test do not reach the next.
  QTemporaryDir m_dir;
  CFakeMessageBox m_messages;
};

TEST_F(FileChooserDialogTest, ANewTargetIsAcceptedAfterYesWithoutCreatingIt)
{
  struct Case {
    const char* name;
    bool createPrompt;
    bool exists;
    int answer;
    bool accepted;
    std::size_t questions;
  };
  // Rows: a new file with the prompt, answered Yes or No; an existing file, which asks nothing; a
  // new file with the prompt off, which is accepted silently; and a wildcard name, which is
  // neither accepted nor asked about.
  const Case cases[] = {
      {"new.bib", true, false, IDYES, true, 1}, {"new.bib", true, false, IDNO, false, 1},
      {"old.bib", true, true, 0, true, 0},      {"new.bib", false, false, 0, true, 0},
      {"*.bib", true, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    // Each row has its own message fake, so question counts and scripted answers do not carry over
    // between rows.
    CFakeMessageBox messages;
    if (c.answer)
      messages.ScriptAnswer(c.answer);
    const QString path = m_dir.filePath(c.name);
    // Writes one byte, so the file exists before the chooser checks it.
    if (c.exists)
      std::ofstream(path.toStdString()) << "x";
    CFileChooserDialog dialog(
        {"BibTeX-Dateien (*.bib)|*.bib||", "bib", "*.bib", c.createPrompt, "", ""}, messages);
    dialog.setDirectory(m_dir.path());
    dialog.selectFile(path);

    // accept() is called directly, which runs the chooser's check without any user interaction.
    dialog.accept();

    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted)
        << c.name << c.createPrompt << c.answer;
    ASSERT_EQ(messages.m_shown.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(messages.m_shown[0].text,
                path.toStdString() +
                    "\nDiese Datei ist nicht vorhanden.\n\nSoll sie erstellt werden?");
      EXPECT_EQ(messages.m_shown[0].title, "Öffnen");
      EXPECT_EQ(messages.m_shown[0].icon, MsgIcon::Question);
      EXPECT_EQ(messages.m_shown[0].buttons, MsgButtons::YesNo);
      EXPECT_EQ(OwnerWidget(messages.m_shown[0].owner), &dialog);
    }
    if (c.accepted) {
      EXPECT_EQ(dialog.selectedFiles(), QStringList{path});
    }
    // new.bib must not exist after any row, so saying Yes only accepts the path and does not
    // create the file.
    EXPECT_EQ(QFileInfo::exists(m_dir.filePath("new.bib")), false);
  }
}

}  // namespace
