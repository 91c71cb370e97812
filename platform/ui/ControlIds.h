#pragma once

class QString;
class QWidget;

// Controls carry their numeric ID as the dynamic property "controlId".
int ControlIdOf(const QWidget& widget);

// The child of `root` with the given ID, or null.
QWidget* FindControl(const QWidget& root, int controlId);

// A label text as it reads: the '&' that marks a mnemonic dropped, "&&" as "&".
QString PlainLabelText(const QString& text);

// Gives every child of `root` that has a string-table entry under its ID
// that entry as its tool tip; the others get none.
void ApplyToolTips(QWidget& root);
