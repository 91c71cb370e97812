/*
 * Records the active window and the focused widget on construction and restores activation and
 * focus on destruction; the QPointer fields turn null if those widgets are deleted in between.
 */
#include "platform/ui/FocusKeeper.h"

#include <QApplication>

CFocusKeeper::CFocusKeeper()
    : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget())
{
}

CFocusKeeper::~CFocusKeeper()
{
  if (m_window != nullptr && m_window->isVisible()) {
    m_window->activateWindow();
    m_window->raise();
  }
  // A hidden or disabled control cannot take the focus, so it is skipped.
  if (m_focus != nullptr && m_focus->isVisible() && m_focus->isEnabled())
    m_focus->setFocus(Qt::OtherFocusReason);
}

QWidget* CurrentOwnerWindow()
{
  if (QWidget* modal = QApplication::activeModalWidget())
    return modal;
  return QApplication::activeWindow();
}
