/*
 * Maps a MessageBoxRequest onto a QMessageBox, and the answer back onto IDOK, IDYES, IDNO or
 * IDCANCEL. Each added button stores its code in a dynamic property. BuildQtMessageBox sets the
 * default and escape buttons, and QtMessageBoxResult reads the code from the clicked button or,
 * failing that, from the escape button. CQtMessageBox::Show joins the two around a modal exec.
 */
#include "platform/ui/QtMessageBox.h"

#include "platform/QtText.h"
#include "platform/ui/FocusKeeper.h"
#include "platform/ui/QtBusyCursor.h"
#include "platform/ui/WidgetOwner.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace {

// Each button carries the result it stands for.
constexpr const char* kResultProperty = "dialogResult";

QPushButton* AddButton(QMessageBox& box, const QString& label, QMessageBox::ButtonRole role,
                       int result)
{
  QPushButton* button = box.addButton(label, role);
  // QtMessageBoxResult reads this code back, so each button a box gets must carry it.
  button->setProperty(kResultProperty, result);
  return button;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon)
{
  switch (icon) {
  case MsgIcon::Error:
    return QMessageBox::Critical;
  case MsgIcon::Information:
    return QMessageBox::Information;
  case MsgIcon::Question:
    return QMessageBox::Question;
  }
  // Reached for an icon value outside the three cases.
  return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> BuildQtMessageBox(const MessageBoxRequest& request)
{
  QWidget* owner = OwnerWidget(request.owner);
  auto box = std::make_unique<QMessageBox>(owner);
  box->setWindowTitle(ToQString(request.title));
  box->setText(ToQString(request.text));
  box->setTextFormat(Qt::PlainText);
  box->setIcon(ToQtIcon(request.icon));
  // With an owner, only that window and its ancestors are blocked; without one, every window of
  // the program is.
  box->setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);

  QPushButton* first = nullptr;
  QPushButton* escape = nullptr;
  switch (request.buttons) {
  case MsgButtons::Ok:
    first = escape = AddButton(*box, QCoreApplication::translate("MessageBox", "OK"),
                               QMessageBox::AcceptRole, IDOK);
    break;
  case MsgButtons::YesNo:
    // Only YesNo looks at defaultResult. With IDNO the No button becomes both the default and the
    // escape button.
    if (request.defaultResult == IDNO) {
      // Enter answers No here, so both answers get a key of their own.
      AddButton(*box, QCoreApplication::translate("MessageBox", "&Ja"), QMessageBox::YesRole,
                IDYES);
      first = escape = AddButton(*box, QCoreApplication::translate("MessageBox", "&Nein"),
                                 QMessageBox::NoRole, IDNO);
      break;
    }
    // Otherwise Yes is the default, and No answers Esc or the close box.
    first = AddButton(*box, QCoreApplication::translate("MessageBox", "Ja"), QMessageBox::YesRole,
                      IDYES);
    escape = AddButton(*box, QCoreApplication::translate("MessageBox", "Nein"), QMessageBox::NoRole,
                       IDNO);
    break;
  case MsgButtons::YesNoCancel:
    first = AddButton(*box, QCoreApplication::translate("MessageBox", "Ja"), QMessageBox::YesRole,
                      IDYES);
    AddButton(*box, QCoreApplication::translate("MessageBox", "Nein"), QMessageBox::NoRole, IDNO);
    // With three answers, Cancel rather than No is the escape button.
    escape = AddButton(*box, QCoreApplication::translate("MessageBox", "Abbrechen"),
                       QMessageBox::RejectRole, IDCANCEL);
    break;
  }
  box->setDefaultButton(first);
  box->setEscapeButton(escape);
  return box;
}

int QtMessageBoxResult(const QMessageBox& box, const QAbstractButton* clicked)
{
  if (clicked != nullptr) {
    // A button without the property falls through to the escape button's code.
    const QVariant result = clicked->property(kResultProperty);
    if (result.isValid())
      return result.toInt();
  }
  // Nothing clicked: read as closing the box, which presses its escape button.
  const QAbstractButton* escape = box.escapeButton();
  // Example: a YesNoCancel box closed by its close box gives IDCANCEL, and a plain YesNo box gives
  // IDNO.
  return escape != nullptr ? escape->property(kResultProperty).toInt() : IDCANCEL;
}

int CQtMessageBox::Show(const MessageBoxRequest& request)
{
  // Constructed before the box, so it is destroyed after it and restores the focus once the box is
  // gone.
  const CFocusKeeper focus;
  const std::unique_ptr<QMessageBox> box = BuildQtMessageBox(request);
  // Declared last, so it is the first to go when Show returns after exec.
  const CQtInteractiveCursor arrow;
  box->exec();
  return QtMessageBoxResult(*box, box->clickedButton());
}
