/*
 * Shows one article record in editable fields and returns the edited record. The constructor
 * copies each record field into a dialog member, caps each field's length and records which
 * one-line fields the user types in. UpdateData(false) fills the controls, and UpdateData(true)
 * writes back only the fields that were edited, converting through the CQtText kept for each
 * control. OnOK lets DecidePreviewOk choose whether to stay, accept or reject.
 * CDialogRecordPreview runs one dialog per review and turns the way it ended into an Answer.
 */
#include "app/ui/PreviewDlg.h"

#include "ui_PreviewDlg.h"

#include "platform/ui/ControlIds.h"
#include "platform/ui/EditLength.h"
#include "platform/ui/QtBusyCursor.h"
#include "platform/StringTable.h"
#include "record/FormatString.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// The members that mirror the record's fields.
struct MemberOfField {
  std::string CArticleRecord::*field;
  std::string CPreviewDlg::*member;
};
// Every field in kPreviewFields needs a row here, because Member falls back to `m_strYear` for a
// field it cannot find.
const MemberOfField kMembers[] = {
    {&CArticleRecord::m_strAuthors, &CPreviewDlg::m_strAuthors},
    {&CArticleRecord::m_strCiteKey, &CPreviewDlg::m_strCiteKey},
    {&CArticleRecord::m_strIssue, &CPreviewDlg::m_strIssue},
    {&CArticleRecord::m_strJournal, &CPreviewDlg::m_strJournal},
    {&CArticleRecord::m_strLanguage, &CPreviewDlg::m_strLanguage},
    {&CArticleRecord::m_strNote, &CPreviewDlg::m_strNote},
    {&CArticleRecord::m_strPages, &CPreviewDlg::m_strPages},
    {&CArticleRecord::m_strTitle, &CPreviewDlg::m_strTitle},
    {&CArticleRecord::m_strURL, &CPreviewDlg::m_strURL},
    {&CArticleRecord::m_strVolume, &CPreviewDlg::m_strVolume},
    {&CArticleRecord::m_strYear, &CPreviewDlg::m_strYear},
};

}  // namespace

CPreviewDlg::CPreviewDlg(QWidget* parent, CArticleRecord record, IMessageBox& messages)
    : QDialog(parent), m_ui(std::make_unique<Ui::PreviewDlg>()), m_messages(messages, &m_owner)
{
  m_ui->setupUi(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  for (const PreviewField& field : kPreviewFields)
    Member(field.member) = record.*field.member;

  for (const PreviewField& field : kPreviewFields) {
    // Only one-line fields get this hook; for the note, the document's modified flag does the same
    // job. textEdited fires only on user edits and not on setText, so filling the controls does
    // not mark them as edited.
    if (auto* edit = qobject_cast<QLineEdit*>(Control(field.controlId))) {
      LimitEditLength(*edit, field.maxChars);
      const unsigned controlId = field.controlId;
      connect(edit, &QLineEdit::textEdited, this,
              [this, controlId] { m_edited.insert(controlId); });
    }
  }
  // The note needs its own limit because the QLineEdit cast in the loop skips it.
  LimitEditLength(*m_ui->editNote, kPreviewNoteMaxChars);
  connect(m_ui->buttonOk, &QPushButton::clicked, this, &CPreviewDlg::OnOK);
  connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);

  // This runs after the hooks are connected, and it clears the edited marks itself.
  UpdateData(false);
  m_ui->editCiteKey->setFocus();
}

CPreviewDlg::~CPreviewDlg() = default;

int CPreviewDlg::DoModal()
{
  // Any rejection, including closing the window, becomes IDCANCEL.
  return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

CArticleRecord CPreviewDlg::GetRecord() const
{
  CArticleRecord record;
  for (const MemberOfField& pair : kMembers)
    record.*pair.field = this->*pair.member;
  return record;
}

QWidget* CPreviewDlg::Control(unsigned controlId) const
{
  return FindControl(*this, static_cast<int>(controlId));
}

std::string& CPreviewDlg::Member(std::string CArticleRecord::*field)
{
  for (const MemberOfField& pair : kMembers)
    if (pair.field == field)
      return this->*pair.member;
  return m_strYear;
}

void CPreviewDlg::UpdateData(bool saveAndValidate)
{
  for (const PreviewField& field : kPreviewFields) {
    std::string& member = Member(field.member);
    QWidget* control = Control(field.controlId);
    auto* line = qobject_cast<QLineEdit*>(control);
    auto* note = qobject_cast<QPlainTextEdit*>(control);
    if (!saveAndValidate) {
      // `m_shown` keeps the CQtText made from each member so that reading back converts with the
      // same object; the at() on save relies on the earlier UpdateData(false) from the
      // constructor.
      const CQtText& shown =
          m_shown.insert_or_assign(field.controlId, CQtText(member)).first->second;
      if (line != nullptr) {
        m_edited.erase(field.controlId);
        SetLimitedText(*line, shown.Display());
        line->setCursorPosition(0);
      } else if (note != nullptr) {
        SetLimitedText(*note, shown.Display());
        note->document()->setModified(false);
      }
      continue;
    }
    const CQtText& shown = m_shown.at(field.controlId);
    // A field the user did not touch keeps its original string, so the display conversion never
    // changes text that was not edited.
    if (line != nullptr && m_edited.count(field.controlId) != 0)
      member = shown.FromDisplay(line->text());
    else if (note != nullptr && note->document()->isModified())
      member = shown.FromDisplay(note->toPlainText());
  }
}

void CPreviewDlg::OnOK()
{
  switch (DecidePreviewOk(*this, m_messages)) {
  case PreviewCommand::Accept:
    UpdateData(true);
    accept();
    break;
  case PreviewCommand::Reject:
    // `m_answeredNo` tells a "No" from the decision apart from Cancel or closing the window, so
    // Review reports Skipped rather than Stopped.
    m_answeredNo = true;
    reject();
    break;
  case PreviewCommand::Stay:
    break;
  }
}

int CPreviewDlg::FieldLength(unsigned controlId) const
{
  QWidget* control = Control(controlId);
  if (auto* line = qobject_cast<QLineEdit*>(control))
    return static_cast<int>(line->text().size());
  if (auto* note = qobject_cast<QPlainTextEdit*>(control))
    return static_cast<int>(note->toPlainText().size());
  // An ID with neither kind of edit counts as 0 characters, so it always passes the length check.
  return 0;
}

void CPreviewDlg::FocusField(unsigned controlId)
{
  QWidget* control = Control(controlId);
  if (control == nullptr)
    return;
  control->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(control))
    line->selectAll();
  else if (auto* note = qobject_cast<QPlainTextEdit*>(control))
    note->selectAll();
}

void CPreviewDlg::ShowPosition(std::size_t number, std::size_t count)
{
  // A single record keeps the dialog's own title.
  if (count <= 1)
    return;
  std::string title = LoadResString(IDS_PREVIEW_POSITION);
  // FormatOneString is applied twice, first with `number` and then with `count`, for example 2 and
  // then 5.
  for (const std::size_t value : {number, count})
    title = FormatOneString(title, std::to_string(value));
  setWindowTitle(ToQString(title));
}

bool CDialogRecordPreview::Confirm(CArticleRecord& record)
{
  // A single record (1 of 1) gives no position title; only Confirmed counts as true.
  return Review(record, 1, 1) == Answer::Confirmed;
}

IRecordPreview::Answer CDialogRecordPreview::Review(CArticleRecord& record, std::size_t number,
                                                    std::size_t count)
{
  CPreviewDlg dialog(m_parent, record, m_messages);
  dialog.ShowPosition(number, count);
  // The run stays busy across the preview, but the user edits here.
  const CQtInteractiveCursor arrow;
  if (dialog.DoModal() != IDOK)
    return dialog.AnsweredNo() ? Answer::Skipped : Answer::Stopped;
  // The caller's record is replaced only on IDOK.
  record = dialog.GetRecord();
  return Answer::Confirmed;
}
