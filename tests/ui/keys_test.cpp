// Keys as users of desktop dialogs expect them: Enter and Space press the
// focused button, Enter in an edit presses the default button, Alt with a
// marked letter reaches its control.
#include "app/MainWindowControls.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/MainDlg.h"
#include "app/ui/PreviewDlg.h"
#include "platform/StringTable.h"
#include "platform/ui/ControlIds.h"
#include "search/ui/SearchDlg.h"
#include "settings/ui/SettingsDlg.h"

#include "tests/support/FakeServices.h"
#include "tests/ui/ModalDialogs.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// Shows `window`, makes it the active one and puts the focus on `control`.
void FocusIn(QWidget& window, QWidget& control)
{
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  control.setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), &control);
}

// Presses `key` where the focus is, as the keyboard would.
void PressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// What a window does when one of its controls is pressed, seen from outside.
struct Effect {
  bool closed = false;
  std::size_t boxes = 0;     // message boxes shown
  std::size_t choosers = 0;  // file choosers opened
  bool operator==(const Effect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Effect& effect)
{
  return out << "{closed " << effect.closed << ", boxes " << effect.boxes << ", choosers "
             << effect.choosers << "}";
}

struct KeyCase {
  const char* name;
  const char* window;  // "main", "settings", "preview"
  int focusedControl;  // the control that has the focus
  Effect expected;     // after Enter, and after Space where it is a button
};

class FocusedControlKeyTest : private CWithTestApplication,
                              public ::testing::TestWithParam<std::tuple<KeyCase, Qt::Key>> {
protected:
  std::unique_ptr<QDialog> Make(const std::string& window)
  {
    if (window == "main")
      return std::make_unique<CMainDlg>(nullptr, m_fakes.services);
    CImportSchema schema;
    schema.SetDefaults();
    if (window == "settings")
      return std::make_unique<CSettingsDlg>(nullptr, schema, m_fakes.messages);
    return std::make_unique<CPreviewDlg>(nullptr, CArticleRecord(), m_fakes.messages);
  }

  CFakeServices m_fakes;
};

TEST_P(FocusedControlKeyTest, PressesTheFocusedButtonOrTheDefault)
{
  const auto& [row, key] = GetParam();
  std::unique_ptr<QDialog> window = Make(row.window);
  QWidget* control = FindControl(*window, row.focusedControl);
  ASSERT_NE(control, nullptr);
  FocusIn(*window, *control);

  PressAtFocus(key);

  const Effect seen{!window->isVisible(), m_fakes.messages.m_shown.size(),
                    m_fakes.files.m_requests.size()};
  EXPECT_EQ(seen, row.expected);
}

// Enter and Space on a focused button press that button.
const KeyCase kButtonCases[] = {
    // Main window: the default button is "Konvertieren...", which with all
    // fields empty answers with the required-fields message.
    {"MainExit", "main", IDCANCEL, {true, 0, 0}},
    {"MainBrowseTemplate", "main", IDC_BROWSE_TEMPLATE, {false, 0, 1}},
    {"MainBrowseTarget", "main", IDC_BROWSE_TARGET, {false, 0, 1}},
    {"MainConvert", "main", IDOK, {false, 1, 0}},
    // Settings: only OK asks whether to save.
    {"SettingsCancel", "settings", IDCANCEL, {true, 0, 0}},
    {"SettingsDefaults", "settings", 3, {false, 0, 0}},
    {"SettingsOk", "settings", IDOK, {false, 1, 0}},
    // Preview: "Übernehmen" asks; "Abbrechen" ends without a question.
    {"PreviewOk", "preview", IDOK, {false, 1, 0}},
    {"PreviewCancel", "preview", IDCANCEL, {true, 0, 0}},
};

// Enter in a one-line edit presses the default button.
const KeyCase kEditCases[] = {
    {"MainPubMedEdit", "main", IDC_PUBMED_ID, {false, 1, 0}},
    {"SettingsEdit", "settings", 1023, {false, 1, 0}},
    {"PreviewEdit", "preview", 1016, {false, 1, 0}},
};

std::string KeyCaseName(const ::testing::TestParamInfo<std::tuple<KeyCase, Qt::Key>>& row)
{
  const Qt::Key key = std::get<1>(row.param);
  return std::string(std::get<0>(row.param).name) + (key == Qt::Key_Return  ? "Return"
                                                     : key == Qt::Key_Enter ? "Enter"
                                                                            : "Space");
}

INSTANTIATE_TEST_SUITE_P(Buttons, FocusedControlKeyTest,
                         ::testing::Combine(::testing::ValuesIn(kButtonCases),
                                            ::testing::Values(Qt::Key_Return, Qt::Key_Enter,
                                                              Qt::Key_Space)),
                         KeyCaseName);
INSTANTIATE_TEST_SUITE_P(Edits, FocusedControlKeyTest,
                         ::testing::Combine(::testing::ValuesIn(kEditCases),
                                            ::testing::Values(Qt::Key_Return, Qt::Key_Enter)),
                         KeyCaseName);

TEST(PreviewKeysTest, EnterInTheNoteStartsANewLine)
{
  TestApplication();
  CFakeServices fakes;
  CPreviewDlg preview(nullptr, CArticleRecord(), fakes.messages);
  QWidget* note = preview.Control(1023);
  FocusIn(preview, *note);
  PressAtFocus(Qt::Key_Return);
  EXPECT_TRUE(fakes.messages.m_shown.empty());
  EXPECT_TRUE(preview.isVisible());
}

// Every label and button text of a window, with the letter it marks.
std::multimap<QChar, QString> Mnemonics(const QWidget& window, QStringList& unmarked)
{
  std::multimap<QChar, QString> marked;
  const auto take = [&](const QString& text) {
    if (text.isEmpty() || text == "...")
      return;
    const qsizetype at = QString(text).replace("&&", "  ").indexOf('&');
    if (at < 0 || at + 1 >= text.size())
      unmarked << text;
    else
      marked.emplace(text[at + 1].toLower(), text);
  };
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->buddy() != nullptr || label->text().contains('&'))
      take(label->text());
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    take(button->text());
  if (const QMenuBar* menu = window.findChild<QMenuBar*>())
    for (const QAction* popup : menu->actions())
      take(popup->text());
  return marked;
}

TEST(MnemonicsTest, EveryLabelAndButtonHasItsOwnLetter)
{
  TestApplication();
  CFakeServices fakes;
  CImportSchema schema;
  schema.SetDefaults();
  const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
      {"main", [&] { return std::make_unique<CMainDlg>(nullptr, fakes.services); }},
      {"settings", [&] { return std::make_unique<CSettingsDlg>(nullptr, schema, fakes.messages); }},
      {"preview",
       [&] { return std::make_unique<CPreviewDlg>(nullptr, CArticleRecord(), fakes.messages); }},
      {"search", [&] { return std::make_unique<CSearchDlg>(nullptr, schema, fakes.services); }},
      {"about", [&] { return std::make_unique<CAboutDlg>(nullptr); }},
  };
  for (const auto& [name, make] : windows) {
    const std::unique_ptr<QWidget> window = make();
    QStringList unmarked;
    const std::multimap<QChar, QString> marked = Mnemonics(*window, unmarked);
    EXPECT_EQ(unmarked, QStringList()) << name;
    for (auto it = marked.begin(); it != marked.end(); ++it)
      EXPECT_EQ(marked.count(it->first), 1u)
          << name << ": '" << QString(it->first).toStdString() << "' marks "
          << it->second.toStdString() << " and another";
    for (const QLabel* label : window->findChildren<QLabel*>())
      if (label->text().contains('&')) {
        EXPECT_NE(label->buddy(), nullptr) << name << ": " << label->text().toStdString();
      }
  }
}

TEST(MnemonicsTest, AltWithALetterReachesItsControlAndTypesNothing)
{
  TestApplication();
  CFakeServices fakes;
  CMainDlg window(nullptr, fakes.services);
  auto& pmid = *qobject_cast<QLineEdit*>(window.Control(IDC_PUBMED_ID));
  FocusIn(window, pmid);

  PressAtFocus(Qt::Key_F, Qt::AltModifier);  // "Format:" leads to the template field
  EXPECT_EQ(QApplication::focusWidget(), window.Control(IDC_TEMPLATE_FILE));
  PressAtFocus(Qt::Key_K, Qt::AltModifier);  // "Konvertieren...", pressed as if clicked
  WaitUntil([&] { return !fakes.messages.m_shown.empty(); }, "the convert command");
  EXPECT_EQ(pmid.text(), "");
  EXPECT_EQ(qobject_cast<QLineEdit*>(window.Control(IDC_TEMPLATE_FILE))->text(), "");
}

}  // namespace
