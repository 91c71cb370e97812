#include "platform/ui/EditLength.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

namespace {

// What a one-line edit may hold: the cap, or the longer text the program put
// in, as far as the user has not shortened it since. (Raising QLineEdit's
// maxLength instead resets the text, which moves the cursor to the end and
// drops the undo history on every keystroke.)
class CLengthValidator : public QValidator {
public:
  CLengthValidator(QLineEdit& edit, int maxChars)
      : QValidator(&edit), m_maxChars(maxChars), m_allowed(maxChars)
  {
    connect(&edit, &QLineEdit::textChanged, this, &CLengthValidator::Follow);
  }

  // Drops what passes the cap from the text just inserted before `position`.
  State validate(QString& input, int& position) const override
  {
    const qsizetype excess = input.size() - m_allowed;
    if (excess <= 0)
      return Acceptable;
    if (position < excess)
      return Invalid;
    input.remove(position - excess, excess);
    position -= static_cast<int>(excess);
    return Acceptable;
  }

  void Allow(qsizetype length) { m_allowed = Bounded(length); }
  int Cap() const { return m_maxChars; }

private:
  void Follow(const QString& text) { m_allowed = std::min(m_allowed, Bounded(text.size())); }
  qsizetype Bounded(qsizetype length) const { return std::max<qsizetype>(m_maxChars, length); }

  int m_maxChars;
  qsizetype m_allowed;
};

// The same for a multi-line edit, which has no validator: what passes the
// cap is taken out again right after the change.
class CNoteLength : public QObject {
public:
  CNoteLength(QPlainTextEdit& edit, int maxChars)
      : QObject(&edit), m_edit(edit), m_maxChars(maxChars), m_allowed(maxChars)
  {
    connect(edit.document(), &QTextDocument::contentsChange, this, &CNoteLength::Limit);
  }

  void SetText(const QString& text)
  {
    m_setting = true;
    m_edit.setPlainText(text);
    m_setting = false;
    m_allowed = std::max<qsizetype>(m_maxChars, Length());
  }

private:
  qsizetype Length() const { return m_edit.document()->characterCount() - 1; }

  void Limit(int position, int, int added)
  {
    if (m_setting || m_cutting)
      return;
    const qsizetype excess = std::min<qsizetype>(Length() - m_allowed, added);
    if (excess > 0) {
      m_cutting = true;
      QTextCursor cursor(m_edit.document());
      cursor.setPosition(position + added - static_cast<int>(excess));
      cursor.setPosition(position + added, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
      m_cutting = false;
    }
    m_allowed = std::min(m_allowed, std::max<qsizetype>(m_maxChars, Length()));
  }

  QPlainTextEdit& m_edit;
  int m_maxChars;
  qsizetype m_allowed;
  bool m_setting = false;
  bool m_cutting = false;
};

// The cap that LimitEditLength gave `edit`, or null.
template <class Length>
Length* LengthOf(const QObject& edit)
{
  for (QObject* child : edit.children())
    if (auto* length = dynamic_cast<Length*>(child))
      return length;
  return nullptr;
}

}  // namespace

void LimitEditLength(QLineEdit& edit, int maxChars)
{
  // maxLength caps the ordinary case; the validator a longer value shown.
  edit.setMaxLength(maxChars);
  edit.setValidator(new CLengthValidator(edit, maxChars));
}

void LimitEditLength(QPlainTextEdit& edit, int maxChars)
{
  new CNoteLength(edit, maxChars);
}

void SetLimitedText(QLineEdit& edit, const QString& text)
{
  if (auto* length = LengthOf<CLengthValidator>(edit)) {
    length->Allow(text.size());
    // Raised before setText, which cuts at the maxLength in force.
    edit.setMaxLength(static_cast<int>(std::max<qsizetype>(length->Cap(), text.size())));
  }
  edit.setText(text);
}

void SetLimitedText(QPlainTextEdit& edit, const QString& text)
{
  if (auto* length = LengthOf<CNoteLength>(edit))
    length->SetText(text);
  else
    edit.setPlainText(text);
}
