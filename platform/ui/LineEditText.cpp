/*
 * Show converts the bytes through a CQtText and keeps that object, so Take can map the edited text
 * back against it.
 */
#include "platform/ui/LineEditText.h"

#include "platform/ui/EditLength.h"

#include <QLineEdit>

CLineEditText::CLineEditText(QLineEdit& edit, int limit) : m_edit(edit)
{
  LimitEditLength(m_edit, limit);
}

void CLineEditText::Show(const std::string& bytes)
{
  m_shown = CQtText(bytes);
  SetLimitedText(m_edit, m_shown.Display());
  // Shows the start of a value that is longer than the field.
  m_edit.setCursorPosition(0);
}

std::string CLineEditText::Take() const
{
  return m_shown.FromDisplay(m_edit.text());
}
