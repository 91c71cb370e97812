/*
 * Keeps the settings dialog's values and commands apart from its widgets. The two tables tie each
 * control id to the member it edits and the most characters it takes. CSettingsDlgLogic edits
 * copies, m_texts and m_identityTexts, which the view fills or shows through UpdateData, and fills
 * the result members only in OnOK.
 */
#include "settings/SettingsDlgLogic.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <utility>

namespace {
// Markers and the two identity fields take up to 255 characters; the three URL templates take up
// to 1024.
constexpr int kMarkerLimit = 255;
constexpr int kTemplateLimit = 1024;
}  // namespace

// Table order, not control-id order, is the order in which the texts move between edits and
// members.
const SettingsField kSettingsFields[23] = {
    {1024, &CImportSchema::m_strEndAuthor, kMarkerLimit},
    {1034, &CImportSchema::m_strEndIssue, kMarkerLimit},
    {1031, &CImportSchema::m_strEndJournal, kMarkerLimit},
    {1038, &CImportSchema::m_strEndLanguage, kMarkerLimit},
    {1042, &CImportSchema::m_strEndNote, kMarkerLimit},
    {1032, &CImportSchema::m_strEndPages, kMarkerLimit},
    {1030, &CImportSchema::m_strEndTitle, kMarkerLimit},
    {1040, &CImportSchema::m_strEndURL, kMarkerLimit},
    {1033, &CImportSchema::m_strEndVolume, kMarkerLimit},
    {1036, &CImportSchema::m_strEndYear, kMarkerLimit},
    {1023, &CImportSchema::m_strStartAuthor, kMarkerLimit},
    {1029, &CImportSchema::m_strStartIssue, kMarkerLimit},
    {1026, &CImportSchema::m_strStartJournal, kMarkerLimit},
    {1037, &CImportSchema::m_strStartLanguage, kMarkerLimit},
    {1041, &CImportSchema::m_strStartNote, kMarkerLimit},
    {1027, &CImportSchema::m_strStartPages, kMarkerLimit},
    {1025, &CImportSchema::m_strStartTitle, kMarkerLimit},
    {1039, &CImportSchema::m_strStartURL, kMarkerLimit},
    {1028, &CImportSchema::m_strStartVolume, kMarkerLimit},
    {1035, &CImportSchema::m_strStartYear, kMarkerLimit},
    {1043, &CImportSchema::m_strCommand, kTemplateLimit},
    {1044, &CImportSchema::m_strCommandSearch, kTemplateLimit},
    {1045, &CImportSchema::m_strCommandURL, kTemplateLimit},
};

const IdentityField kIdentityFields[2] = {
    {1060, &CServiceIdentity::m_strEmail, kMarkerLimit},
    {1061, &CServiceIdentity::m_strApiKey, kMarkerLimit},
};

CSettingsDlgLogic::CSettingsDlgLogic(ISettingsView& view, CImportSchema schema,
                                     CServiceIdentity identity)
    : m_texts(std::move(schema)), m_identityTexts(std::move(identity)), m_view(view)
{
}

void CSettingsDlgLogic::OnDefaults()
{
  // Only the schema copy is reset; the identity copy keeps what was typed.
  m_texts.SetDefaults();
  // false moves the texts into the edits, so the defaults show without being stored.
  m_view.UpdateData(false);
}

void CSettingsDlgLogic::OnOK(IMessageBox& messages)
{
  // Takes the edits first, so the results hold what is typed now.
  m_view.UpdateData(true);
  // The results are set before the question, so after No or Cancel they already hold the edits.
  m_schema = m_texts;
  m_identity = m_identityTexts;
  switch (
      AskQuestion(messages, LoadResString(IDS_SAVE_SETTINGS_QUESTION), MsgButtons::YesNoCancel)) {
  case IDYES:
    m_view.EndDialog(IDYES);
    break;
  case IDNO:
    m_view.EndDialog(IDNO);
    break;
  // Cancel or any other answer of the box leaves the dialog open.
  default:
    break;  // Cancel: the dialog stays open with the edits
  }
}
