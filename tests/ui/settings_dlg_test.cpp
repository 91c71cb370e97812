/*
 * Checks the settings dialog, built from a default import schema and a fake message box: field
 * texts and length limits, focus order, column alignment, the e-mail and key fields, and the
 * result code for each way of closing it. The fixture gives every test one dialog, and tests that
 * need other input build their own dialog on the same fake box. OK and Enter go through a question
 * on the fake box, and its scripted answer becomes the dialog's result.
 */
#include "settings/ui/SettingsDlg.h"

#include "platform/ui/WidgetOwner.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/ui/ModalDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each call returns a fresh schema with SetDefaults applied, so the dialog and the expectations
// (the command URL, for one) start from equal values.
CImportSchema Defaults()
{
  CImportSchema schema;
  schema.SetDefaults();
  return schema;
}

class SettingsDlgTest : private CWithTestApplication, public ::testing::Test {
protected:
  // The cast yields null for a control that is not a QLineEdit, and the dereference would then
  // crash, so only ids of edit fields may be passed.
  QLineEdit& Edit(int id) { return *qobject_cast<QLineEdit*>(m_dialog.Control(id)); }

  CFakeMessageBox m_messages;
  // Members initialise in declaration order, so m_messages exists before the dialog takes a
  // reference to it.
  CSettingsDlg m_dialog{nullptr, Defaults(), m_messages};
};

TEST_F(SettingsDlgTest, RowsShowTheirMarkersWithTheirLimits)
{
  EXPECT_EQ(m_dialog.windowTitle(), "Einstellungen");
  EXPECT_EQ(Edit(1026).text(), "<Item Name=\"Source\" Type=\"String\">");
  EXPECT_EQ(Edit(1031).text(), "</Item>");
  EXPECT_EQ(Edit(1039).text(), "<Item Name=\"doi\" Type=\"String\">");
  EXPECT_EQ(Edit(1040).text(), "</Item>");
  EXPECT_EQ(Edit(1045).text().toStdString(), Defaults().m_strCommandURL);
  // Ids 1023 to 1042 are all held to 255 characters, and 1043 to 1045 to 1024.
  for (int id = 1023; id <= 1042; ++id)
    EXPECT_EQ(Edit(id).maxLength(), 255) << id;
  for (const int id : {1043, 1044, 1045})
    EXPECT_EQ(Edit(id).maxLength(), 1024) << id;
  // The journal label's buddy is field 1026, so its mnemonic moves focus there.
  EXPECT_EQ(qobject_cast<QLabel*>(m_dialog.findChild<QLabel*>("labelJournal"))->buddy(),
            &Edit(1026));
}

TEST_F(SettingsDlgTest, TabOrderRunsRowByRowThenTheButtons)
{
  m_dialog.show();
  std::vector<int> order;
  // The walk starts at 1023 and stops when the focus chain comes back to it. Widgets without a
  // controlId property read as 0 and are skipped, as is the dialog itself.
  QWidget* widget = &Edit(1023);
  do {
    const int id = widget->property("controlId").toInt();
    if (id > 0 && widget != &m_dialog)
      order.push_back(id);
    widget = widget->nextInFocusChain();
  } while (widget != &Edit(1023));
  // From 1025 onwards start and end fields alternate (1025 then 1030, 1026 then 1031), which is
  // the row-by-row order. The buttons come last.
  const std::vector<int> expected = {1023, 1024, 1025, 1030, 1026, 1031, 1027, 1032, 1028, 1033,
                                     1029, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042,
                                     1043, 1044, 1045, 1060, 1061, 1,    3,    2};
  EXPECT_EQ(order, expected);
}

// The schema's fields and the e-mail and key fields begin one below the other.
TEST_F(SettingsDlgTest, BothGroupsFieldsBeginInOneColumn)
{
  m_dialog.show();
  // Processing events lets the shown dialog lay out first, so mapTo reports final positions.
  QApplication::processEvents();
  const int left = Edit(1023).mapTo(&m_dialog, QPoint()).x();
  for (const int id : {1043, 1060, 1061})
    EXPECT_EQ(Edit(id).mapTo(&m_dialog, QPoint()).x(), left) << id;
}

TEST_F(SettingsDlgTest, AValueLongerThanItsLimitIsShownAndKeptWhole)
{
  CImportSchema schema = Defaults();
  // Three hundred characters exceeds the 255 limit checked above, yet OnOK must hand back all 300
  // rather than the truncated text.
  schema.m_strStartTitle = std::string(300, 'x');
  schema.m_strEndTitle = "caf\xe9";  // Windows-1252 bytes stay as they were
  CSettingsDlg dialog(nullptr, schema, m_messages);
  // OnOK asks its question through the fake box, and IDYES makes it accept.
  m_messages.ScriptAnswer(IDYES);

  dialog.OnOK();

  EXPECT_EQ(dialog.Result().m_strStartTitle, std::string(300, 'x'));
  EXPECT_EQ(dialog.Result().m_strEndTitle, "caf\xe9");
  EXPECT_EQ(dialog.result(), IDYES);
}

// The e-mail address and the API key: shown from the stored values, taken
// over on Yes, explained by their tool tips; the key is masked unless edited.
TEST_F(SettingsDlgTest, EmailAndApiKeyAreEditedWithTheSchema)
{
  CServiceIdentity stored;
  stored.m_strEmail = "old@example.org";
  stored.m_strApiKey = "0123abcd";
  CSettingsDlg dialog(nullptr, Defaults(), m_messages, stored);
  auto& email = *qobject_cast<QLineEdit*>(dialog.Control(1060));
  auto& key = *qobject_cast<QLineEdit*>(dialog.Control(1061));
  EXPECT_EQ(email.text(), "old@example.org");
  EXPECT_EQ(key.text(), "0123abcd");
  // PasswordEchoOnEdit keeps the key masked until the user edits the field.
  EXPECT_EQ(key.echoMode(), QLineEdit::PasswordEchoOnEdit);
  EXPECT_TRUE(email.toolTip().contains("E-Mail-Adresse")) << email.toolTip().toStdString();
  EXPECT_TRUE(key.toolTip().contains("API Key Management")) << key.toolTip().toStdString();
  EXPECT_EQ(email.maxLength(), 255);

  email.setText("new@example.org");
  // A cleared key must come back as an empty string, not as the stored value.
  key.clear();
  m_messages.ScriptAnswer(IDYES);
  dialog.OnOK();

  EXPECT_EQ(dialog.IdentityResult().m_strEmail, "new@example.org");
  EXPECT_EQ(dialog.IdentityResult().m_strApiKey, "");
  EXPECT_EQ(dialog.result(), IDYES);
}

TEST_F(SettingsDlgTest, EndsWithTheAgreedCodes)
{
  struct Case {
    const char* name;
    std::function<void(CSettingsDlg&, CFakeMessageBox&)> work;
    int result;
  };
  const Case cases[] = {
      {"Yes",
       [](CSettingsDlg& d, CFakeMessageBox& m) {
         m.ScriptAnswer(IDYES);
         ButtonByText(d, "OK")->click();
       },
       IDYES},
      {"No",
       [](CSettingsDlg& d, CFakeMessageBox& m) {
         m.ScriptAnswer(IDNO);
         ButtonByText(d, "OK")->click();
       },
       IDNO},
      {"Enter",
       [](CSettingsDlg& d, CFakeMessageBox& m) {
         m.ScriptAnswer(IDYES);
         // Return in an edit field fires the default button, so this behaves like clicking OK.
         QTest::keyClick(d.Control(1023), Qt::Key_Return);
       },
       IDYES},
      {"Abbrechen",
       [](CSettingsDlg& d, CFakeMessageBox&) { ButtonByText(d, "Abbrechen")->click(); }, IDCANCEL},
      {"Escape", [](CSettingsDlg& d, CFakeMessageBox&) { QTest::keyClick(&d, Qt::Key_Escape); },
       IDCANCEL},
      {"CloseBox", [](CSettingsDlg& d, CFakeMessageBox&) { d.close(); }, IDCANCEL},
  };
  // Each case builds its own box and dialog, so no scripted answer or shown list carries over to
  // the next case.
  for (const Case& c : cases) {
    CFakeMessageBox messages;
    CSettingsDlg dialog(nullptr, Defaults(), messages);
    // DoModal blocks, so the case's work is queued to run once the modal loop is up.
    WhenModal([&](QWidget&) { c.work(dialog, messages); });
    EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
    // Not every case shows a box, but a box that does show must be owned by the dialog.
    if (!messages.m_shown.empty()) {
      EXPECT_EQ(OwnerWidget(messages.m_shown[0].owner), &dialog) << c.name;
    }
  }
}

}  // namespace
