/*
 * Qt dialog that binds each line edit, found by control id, to a field of the two tables and
 * passes its buttons to CSettingsDlgLogic. The logic calls back through ISettingsView to move the
 * texts and to end the dialog with its answer. MoveTexts walks one binding list in either
 * direction.
 */
#include "settings/ui/SettingsDlg.h"

#include "platform/ui/ControlIds.h"
#include "platform/ui/GridColumns.h"

#include "ui_SettingsDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

// Moves the texts of `values` into their edits, or with `take` back out.
template <class Binding, class Values>
void MoveTexts(const std::vector<Binding>& edits, Values& values, bool take)
{
  // Only fields whose control was found as a QLineEdit have a binding, so any other field is
  // neither shown nor taken.
  for (const Binding& edit : edits) {
    // The table's member pointer picks the string in the logic's copy, not in its result.
    std::string& text = values.*edit.field->member;
    if (take)
      text = edit.text->Take();
    else
      edit.text->Show(text);
  }
}

}  // namespace

CSettingsDlg::CSettingsDlg(QWidget* parent, CImportSchema schema, IMessageBox& messages,
                           CServiceIdentity identity)
    : QDialog(parent), m_ui(std::make_unique<Ui::SettingsDlg>()), m_messages(messages, &m_owner),
      m_logic(*this, std::move(schema), std::move(identity))
{
  m_ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // qobject_cast yields null for an absent control or one of another kind, and that field then
  // gets no binding.
  for (const SettingsField& field : kSettingsFields)
    if (auto* edit = qobject_cast<QLineEdit*>(Control(field.controlId)))
      m_edits.push_back({&field, std::make_unique<CLineEditText>(*edit, field.limit)});
  for (const IdentityField& field : kIdentityFields)
    if (auto* edit = qobject_cast<QLineEdit*>(Control(field.controlId)))
      m_identityEdits.push_back({&field, std::make_unique<CLineEditText>(*edit, field.limit)});
  // Tool tips and column line-up run after setupUi, once the controls exist.
  ApplyToolTips(*this);
  // The fields of both groups begin one below the other.
  LineUpColumns({m_ui->gridSchema, m_ui->gridService}, 1);

  // Ok asks through the logic; Cancel ends at once with IDCANCEL through reject.
  connect(m_ui->buttonOk, &QPushButton::clicked, this, &CSettingsDlg::OnOK);
  connect(m_ui->buttonDefaults, &QPushButton::clicked, this, &CSettingsDlg::OnDefaults);
  connect(m_ui->buttonCancel, &QPushButton::clicked, this, &CSettingsDlg::reject);
  // Shows the schema and identity passed in before the dialog opens.
  UpdateData(false);
}

CSettingsDlg::~CSettingsDlg() = default;

int CSettingsDlg::DoModal()
{
  return exec();
}

QWidget* CSettingsDlg::Control(int controlId) const
{
  return FindControl(*this, controlId);
}

void CSettingsDlg::OnOK()
{
  m_logic.OnOK(m_messages);
}

void CSettingsDlg::OnDefaults()
{
  m_logic.OnDefaults();
}

void CSettingsDlg::UpdateData(bool saveAndValidate)
{
  // Schema fields move first, then the e-mail address and API key, in the table order.
  MoveTexts(m_edits, m_logic.m_texts, saveAndValidate);
  MoveTexts(m_identityEdits, m_logic.m_identityTexts, saveAndValidate);
}
