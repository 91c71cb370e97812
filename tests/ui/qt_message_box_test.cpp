/*
 * Checks the Qt message boxes built from a MessageBoxRequest: the title, plain text, icon and
 * German buttons of each kind, and the ID that Show returns for each button, Escape or close. It
 * also checks that the busy cursor counts its Begin and End calls, that a box shows the arrow
 * inside a busy phase, and that the focus goes back to the control that had it. The tests that
 * show a box pass a callback to WhenModal first, then call Show. The callback presses on the box
 * and records what it sees, and the test checks those records after Show returns.
 */
#include "platform/ui/QtBusyCursor.h"
#include "platform/ui/QtMessageBox.h"
#include "platform/ui/WidgetOwner.h"

#include "platform/QtText.h"

#include "tests/support/CaseName.h"
#include "tests/ui/ModalDialogs.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One row per kind of box: the request given to BuildQtMessageBox and what the built box must
// show. The shown text differs from the request's text only where its bytes are converted.
struct LayoutCase {
  std::string name;
  MessageBoxRequest request;
  QString text;  // as shown
  QMessageBox::Icon icon;
  QStringList buttons;
  QString defaultButton;
  QString escapeButton;
};

// In every row the first button is the default, and the escape button is the only button, Nein, or
// Abbrechen when there is one.
const LayoutCase kLayouts[] = {
    {"ErrorOk",
     {"Fehler beim Öffnen von \"a.sty\".", "Fehler", MsgIcon::Error, MsgButtons::Ok},
     "Fehler beim Öffnen von \"a.sty\".",
     QMessageBox::Critical,
     {"OK"},
     "OK",
     "OK"},
    {"InformationOk",
     {"Der Datensatz wurde erfolgreich nach \"x.bib\" importiert!", "Hinweis", MsgIcon::Information,
      MsgButtons::Ok},
     "Der Datensatz wurde erfolgreich nach \"x.bib\" importiert!",
     QMessageBox::Information,
     {"OK"},
     "OK",
     "OK"},
    {"QuestionYesNo",
     {"Soll die gewählte PubMed-ID übernommen werden?", "Sind Sie sicher?", MsgIcon::Question,
      MsgButtons::YesNo},
     "Soll die gewählte PubMed-ID übernommen werden?",
     QMessageBox::Question,
     {"Ja", "Nein"},
     "Ja",
     "Nein"},
    {"QuestionYesNoCancel",
     {"Soll der Datensatz gespeichert werden?\n(Die Zieldatei wird dabei verändert!)",
      "Sind Sie sicher?", MsgIcon::Question, MsgButtons::YesNoCancel},
     "Soll der Datensatz gespeichert werden?\n(Die Zieldatei wird dabei verändert!)",
     QMessageBox::Question,
     {"Ja", "Nein", "Abbrechen"},
     "Ja",
     "Abbrechen"},
    // Bytes that are not UTF-8 are shown as Windows-1252; markup stays text.
    {"Windows1252AndMarkup",
     {"M\xe4rz <b>W</b>", "Fehler", MsgIcon::Error, MsgButtons::Ok},
     "März <b>W</b>",
     QMessageBox::Critical,
     {"OK"},
     "OK",
     "OK"},
};

class QtMessageBoxLayout : public testing::TestWithParam<LayoutCase> {
protected:
  void SetUp() override { TestApplication(); }
};

TEST_P(QtMessageBoxLayout, ShowsTitleTextIconAndGermanButtons)
{
  const LayoutCase& row = GetParam();
  // The box is built but never shown, so its properties can be read without a modal loop.
  const std::unique_ptr<QMessageBox> box = BuildQtMessageBox(row.request);

  EXPECT_EQ(box->windowTitle(), ToQString(row.request.title));
  EXPECT_EQ(box->text(), row.text);
  // Plain text is what keeps "<b>W</b>" in the last row literal instead of bold.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->icon(), row.icon);
  QStringList buttons;
  // The layout orders the buttons by platform; the order they were added is the box's own.
  for (QAbstractButton* button : box->buttons())
    buttons << button->text();
  // Sorting both lists makes the check about which labels exist, not their order: {"Nein","Ja"}
  // and {"Ja","Nein"} both become {"Ja","Nein"}.
  buttons.sort();
  QStringList expected = row.buttons;
  expected.sort();
  EXPECT_EQ(buttons, expected);
  ASSERT_NE(box->defaultButton(), nullptr);
  EXPECT_EQ(box->defaultButton()->text(), row.defaultButton);
  ASSERT_NE(box->escapeButton(), nullptr);
  EXPECT_EQ(box->escapeButton()->text(), row.escapeButton);
  // This request has no owner, so the box has no parent and blocks the whole application.
  EXPECT_EQ(box->parentWidget(), nullptr);
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QtMessageBoxLayout, testing::ValuesIn(kLayouts),
                         CaseName<LayoutCase>);

// press names a button label, "Esc" for the Escape key, or "Close" for closing the window; result
// is the ID that Show must return.
struct AnswerCase {
  std::string name;
  MsgButtons buttons;
  QString press;  // a button's text, or "Esc", or "Close"
  int result;
};

// Esc and Close always give the escape button's answer from the layout table: IDOK for Ok, IDNO
// for YesNo, IDCANCEL for YesNoCancel.
const AnswerCase kAnswers[] = {
    {"OkPressed", MsgButtons::Ok, "OK", IDOK},
    {"OkEsc", MsgButtons::Ok, "Esc", IDOK},
    {"OkClosed", MsgButtons::Ok, "Close", IDOK},
    {"YesNoYes", MsgButtons::YesNo, "Ja", IDYES},
    {"YesNoNo", MsgButtons::YesNo, "Nein", IDNO},
    {"YesNoEsc", MsgButtons::YesNo, "Esc", IDNO},
    {"YesNoClosed", MsgButtons::YesNo, "Close", IDNO},
    {"YesNoCancelYes", MsgButtons::YesNoCancel, "Ja", IDYES},
    {"YesNoCancelNo", MsgButtons::YesNoCancel, "Nein", IDNO},
    {"YesNoCancelCancel", MsgButtons::YesNoCancel, "Abbrechen", IDCANCEL},
    {"YesNoCancelEsc", MsgButtons::YesNoCancel, "Esc", IDCANCEL},
    {"YesNoCancelClosed", MsgButtons::YesNoCancel, "Close", IDCANCEL},
};

class QtMessageBoxAnswer : public testing::TestWithParam<AnswerCase> {
protected:
  void SetUp() override { TestApplication(); }
};

TEST_P(QtMessageBoxAnswer, ReturnsTheButtonPressedOrTheClosingAnswer)
{
  const AnswerCase& row = GetParam();
  QWidget owner;
  owner.show();
  const CWidgetOwner ownerWindow(owner);
  QWidget* shownOwner = nullptr;
  WhenModal([&](QWidget& box) {
    shownOwner = box.parentWidget();
    if (row.press == "Esc")
      QTest::keyClick(&box, Qt::Key_Escape);
    else if (row.press == "Close")
      box.close();
    else
      ButtonByText(box, row.press)->click();
  });

  CQtMessageBox boxes;
  EXPECT_EQ(boxes.Show({"Text", "Titel", MsgIcon::Question, row.buttons, &ownerWindow}),
            row.result);
  EXPECT_EQ(shownOwner, &owner);
}

INSTANTIATE_TEST_SUITE_P(Presses, QtMessageBoxAnswer, testing::ValuesIn(kAnswers),
                         CaseName<AnswerCase>);

// Two Begins need two Ends: after the first End the wait cursor is still on top, and only the
// second End leaves no override cursor.
TEST(QtBusyCursorTest, NestsOnQtsOverrideCursor)
{
  TestApplication();
  CQtBusyCursor busy;
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);

  busy.Begin();
  busy.Begin();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  busy.End();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  busy.End();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtBusyCursorTest, AMessageBoxShowsTheArrowInsideABusyPhase)
{
  TestApplication();
  CQtBusyCursor busy;
  busy.Begin();
  // The start value is neither expected shape, so a callback that never runs fails the check.
  Qt::CursorShape whileShown = Qt::BlankCursor;
  WhenModal([&](QWidget& box) {
    whileShown = QApplication::overrideCursor()->shape();
    ButtonByText(box, "OK")->click();
  });

  CQtMessageBox().Show({"Text", "Titel", MsgIcon::Error, MsgButtons::Ok});

  EXPECT_EQ(whileShown, Qt::ArrowCursor);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  busy.End();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace {

// After a box closes, the keys go to the control that had the focus before.
TEST(QtMessageBoxFocusTest, TheFocusComesBackToTheControlThatHadIt)
{
  TestApplication();
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  first->move(0, 0);
  second->move(0, 40);
  window.show();
  window.activateWindow();
  // Focus only lands on a child of an active window, so the wait comes before setFocus and the
  // ASSERT below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  second->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), second);

  bool owned = false;
  WhenModal([&](QWidget& box) {
    owned = box.parentWidget() == &window;
    ButtonByText(box, "OK")->click();
  });
  const CWidgetOwner owner(window);
  CQtMessageBox().Show({"Text", "Titel", MsgIcon::Error, MsgButtons::Ok, &owner});

  EXPECT_TRUE(owned);
  // The focus may come back through later window events, so the check waits for it instead of
  // reading it once after Show.
  WaitUntil([&] { return QApplication::focusWidget() == second; }, "the focus coming back");
}

}  // namespace
