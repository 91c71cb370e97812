/*
 * Tests CSettingsDlgLogic through a fake view that plays the dialog's data exchange.
 * UpdateData(true) copies the view's edits into the logic's m_texts and m_identityTexts and
 * UpdateData(false) copies them back. Each exchange and each EndDialog call is logged as "take",
 * "show" or "end N". The view writes through m_logic, so every test links the view to its logic
 * before calling into the logic. Two further tests check the kSettingsFields and kIdentityFields
 * tables: their control ids, limits and distinct member pointers.
 */
#include "settings/SettingsDlgLogic.h"

#include "tests/support/FakeMessageBox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class CFakeSettingsView : public ISettingsView {
public:
  // m_logic is dereferenced without a check, so it must point at a live CSettingsDlgLogic before
  // any call that exchanges data.
  void UpdateData(bool saveAndValidate) override
  {
    m_calls.push_back(saveAndValidate ? "take" : "show");
    if (saveAndValidate) {
      m_logic->m_texts = m_edits;
      m_logic->m_identityTexts = m_identityEdits;
    } else {
      m_edits = m_logic->m_texts;
      m_identityEdits = m_logic->m_identityTexts;
    }
  }
  void EndDialog(int result) override { m_calls.push_back("end " + std::to_string(result)); }

  CSettingsDlgLogic* m_logic = nullptr;
  CImportSchema m_edits;
  CServiceIdentity m_identityEdits;
  std::vector<std::string> m_calls;
};

// Each text becomes the prefix plus its control id, e.g. "in 1026". Every member therefore gets a
// distinct value, and a swap between two members shows up in ExpectSame.
CImportSchema Filled(const std::string& prefix)
{
  CImportSchema schema;
  for (const SettingsField& field : kSettingsFields)
    schema.*field.member = prefix + std::to_string(field.controlId);
  return schema;
}

// Only the members listed in kSettingsFields are compared, and each failure names its control id.
void ExpectSame(const CImportSchema& actual, const CImportSchema& expected)
{
  for (const SettingsField& field : kSettingsFields)
    EXPECT_EQ(actual.*field.member, expected.*field.member) << "control " << field.controlId;
}

class SettingsDlgLogicTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so m_view already exists when m_logic takes a
  // reference to it. The link back is set here, once both are built.
  SettingsDlgLogicTest() { m_view.m_logic = &m_logic; }

  CFakeSettingsView m_view;
  CFakeMessageBox m_messages;
  CSettingsDlgLogic m_logic{m_view, Filled("in ")};
};

// The 23 distinct ids run from 1023 to 1045, so the ids form one gap-free range. Ids from 1043 up
// are limited to 1024 characters and the rest to 255. 23 distinct texts from Filled("") prove that
// no two rows point at the same member.
TEST(SettingsFieldsTest, EveryControlEditsItsOwnTextWithTheRowsLimit)
{
  std::set<int> controls;
  std::set<std::string> texts;
  CImportSchema probe = Filled("");
  for (const SettingsField& field : kSettingsFields) {
    controls.insert(field.controlId);
    texts.insert(probe.*field.member);
    EXPECT_EQ(field.limit, field.controlId >= 1043 ? 1024 : 255) << field.controlId;
  }
  EXPECT_EQ(controls.size(), 23u);
  EXPECT_EQ(*controls.begin(), 1023);
  EXPECT_EQ(*controls.rbegin(), 1045);
  EXPECT_EQ(texts.size(), 23u) << "each schema text belongs to exactly one control";
  // Rows pair a start marker (left) with the end marker of the same field (right).
  probe.m_strStartJournal = "left";
  probe.m_strEndJournal = "right";
  // Control 1026 edits the journal start marker and 1031 its end marker.
  for (const SettingsField& field : kSettingsFields) {
    if (field.controlId == 1026) {
      EXPECT_EQ(probe.*field.member, "left");
    }
    if (field.controlId == 1031) {
      EXPECT_EQ(probe.*field.member, "right");
    }
  }
}

// Construction copies the given schema into the edit texts. m_schema stays default-constructed
// until OK takes the edits over.
TEST_F(SettingsDlgLogicTest, StartsWithTheGivenSchemaAndAnEmptyResult)
{
  ExpectSame(m_logic.m_texts, Filled("in "));
  ExpectSame(m_logic.m_schema, CImportSchema());
}

// OnDefaults only shows: the log holds one "show" and no "take". No message appears, and m_schema
// stays empty.
TEST_F(SettingsDlgLogicTest, DefaultsOverwriteEveryEditAndStoreNothing)
{
  m_view.m_edits = Filled("typed ");
  m_logic.OnDefaults();

  CImportSchema defaults;
  defaults.SetDefaults();
  ExpectSame(m_view.m_edits, defaults);
  // Two default values are checked literally, so a change to SetDefaults cannot pass unnoticed
  // just because both sides of the comparison moved.
  EXPECT_EQ(m_view.m_edits.m_strStartURL, "<Item Name=\"doi\" Type=\"String\">");
  EXPECT_EQ(m_view.m_edits.m_strEndURL, "</Item>");
  ExpectSame(m_logic.m_schema, CImportSchema());
  EXPECT_EQ(m_view.m_calls, std::vector<std::string>{"show"});
  EXPECT_TRUE(m_messages.m_shown.empty());
}

// "Standardwerte" restores the schema only; OK takes the e-mail address and
// the key over with the schema.
TEST(SettingsDlgIdentityTest, DefaultsKeepTheIdentityAndOkTakesItOver)
{
  CServiceIdentity stored;
  stored.m_strEmail = "old@example.org";
  stored.m_strApiKey = "old key";
  CFakeSettingsView view;
  CFakeMessageBox messages;
  // The three-argument constructor starts the identity edits from the stored identity.
  CSettingsDlgLogic logic(view, Filled("in "), stored);
  view.m_logic = &logic;

  logic.OnDefaults();
  EXPECT_EQ(view.m_identityEdits.m_strEmail, "old@example.org");
  EXPECT_EQ(view.m_identityEdits.m_strApiKey, "old key");

  // An empty key is a valid new value. OK stores it as given rather than keeping the old key.
  view.m_identityEdits.m_strEmail = "new@example.org";
  view.m_identityEdits.m_strApiKey = "";
  // OnOK asks before storing, so Yes is scripted for the identity to be taken over.
  messages.ScriptAnswer(IDYES);
  logic.OnOK(messages);
  EXPECT_EQ(logic.m_identity.m_strEmail, "new@example.org");
  EXPECT_EQ(logic.m_identity.m_strApiKey, "");
}

TEST(SettingsFieldsTest, IdentityEditsHaveControlsOfTheirOwn)
{
  std::set<int> controls;
  for (const SettingsField& field : kSettingsFields)
    controls.insert(field.controlId);
  CServiceIdentity probe;
  for (const IdentityField& field : kIdentityFields) {
    // insert's second member is false for an id already in the set, so a clash with a schema
    // control or another identity control fails here.
    EXPECT_TRUE(controls.insert(field.controlId).second) << field.controlId;
    probe.*field.member = std::to_string(field.controlId);
  }
  // The member pointers are checked by the id written through them: the e-mail edit is control
  // 1060 and the key edit is 1061.
  EXPECT_EQ(probe.m_strEmail, "1060");
  EXPECT_EQ(probe.m_strApiKey, "1061");
}

TEST_F(SettingsDlgLogicTest, OkAsksAndEndsByTheAnswer)
{
  struct Case {
    int answer;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {IDYES, {"take", "end 6"}}, {IDNO, {"take", "end 7"}}, {IDCANCEL, {"take"}}};
  // Each answer gets a fresh view and logic, so the call log starts empty.
  for (const Case& c : cases) {
    CFakeSettingsView view;
    CFakeMessageBox messages;
    CSettingsDlgLogic logic(view, Filled("in "));
    view.m_logic = &logic;
    view.m_edits = Filled("edited ");
    messages.ScriptAnswer(c.answer);

    logic.OnOK(messages);

    EXPECT_EQ(view.m_calls, c.calls) << c.answer;
    // m_schema holds the edits for every answer because "take" runs before the question. Even
    // Cancel leaves the edits stored.
    ExpectSame(logic.m_schema, Filled("edited "));
    ExpectSame(logic.m_texts, Filled("edited "));  // Cancel keeps the edits
    ASSERT_EQ(messages.m_shown.size(), 1u);
    const MessageBoxRequest& box = messages.m_shown[0];
    EXPECT_EQ(
        box.text,
        "Sollen die Einstellungen gespeichert werden?\n(Die bisherigen werden dabei überschrieben!)");
    EXPECT_EQ(box.title, "Sind Sie sicher?");
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
  }
}

}  // namespace
