#pragma once

#include <QPointer>
#include <QWidget>

// Notes the active window and its focused control, and gives the focus back
// to them when the object goes, as far as they still exist: after a dialog
// or message box has closed, keys go where they went before.
class CFocusKeeper {
public:
  CFocusKeeper();
  ~CFocusKeeper();
  CFocusKeeper(const CFocusKeeper&) = delete;
  CFocusKeeper& operator=(const CFocusKeeper&) = delete;

private:
  QPointer<QWidget> m_window;
  QPointer<QWidget> m_focus;
};

// The window a new dialog or box belongs to: the modal dialog in front, else
// the active window; null when there is none.
QWidget* CurrentOwnerWindow();
