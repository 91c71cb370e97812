#pragma once

class QLineEdit;
class QPlainTextEdit;
class QString;

// Caps what the user types, pastes or drops into an edit at `maxChars`
// characters; of an insertion that would pass the cap, only what fits is
// taken. A longer value that the program puts in (SetLimitedText) is shown
// whole and never cut: the cap follows such a text down as the user shortens
// it. The cursor, the selection and the undo history stay as they are.
void LimitEditLength(QLineEdit& edit, int maxChars);
void LimitEditLength(QPlainTextEdit& edit, int maxChars);

// Puts `text` into an edit capped by LimitEditLength, however long it is.
void SetLimitedText(QLineEdit& edit, const QString& text);
void SetLimitedText(QPlainTextEdit& edit, const QString& text);
