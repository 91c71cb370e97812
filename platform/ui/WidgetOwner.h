#pragma once

#include "platform/OwnerWindow.h"

class QWidget;

// A widget as the owner of boxes and dialogs; kept by the widget itself, so
// that it lives as long as the widget.
class CWidgetOwner final : public IOwnerWindow {
public:
  explicit CWidgetOwner(QWidget& widget) : m_widget(widget) {}
  QWidget& Widget() const { return m_widget; }

private:
  QWidget& m_widget;
};

// The widget behind `owner`; null for no owner or one that is not a widget.
QWidget* OwnerWidget(const IOwnerWindow* owner);
