/*
 * Looks up widgets by the numeric ID held in their "controlId" property, and turns the
 * string-table entry under each ID into a tool tip with its mnemonic markers removed.
 */
#include "platform/ui/ControlIds.h"

#include "platform/StringTable.h"
#include "platform/QtText.h"

#include <QVariant>
#include <QWidget>

int ControlIdOf(const QWidget& widget)
{
  // A widget without the property gives an invalid QVariant, which reads as 0, so ID 0 stands for
  // no ID.
  return widget.property("controlId").toInt();
}

QWidget* FindControl(const QWidget& root, int controlId)
{
  const auto children = root.findChildren<QWidget*>();
  for (QWidget* child : children)
    if (ControlIdOf(*child) == controlId)
      return child;
  return nullptr;
}

QString PlainLabelText(const QString& text)
{
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Example: "&&A&b" reads as "&Ab", and a lone '&' at the very end is kept.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size())
      ++i;  // "&&" stands for "&"; a single '&' marks the next letter
    plain += text[i];
  }
  return plain;
}

void ApplyToolTips(QWidget& root)
{
  const auto children = root.findChildren<QWidget*>();
  for (QWidget* child : children) {
    const int id = ControlIdOf(*child);
    if (id > 0)  // an empty tool tip shows none
      child->setToolTip(PlainLabelText(ToQString(LoadResString(static_cast<unsigned>(id)))));
  }
}
