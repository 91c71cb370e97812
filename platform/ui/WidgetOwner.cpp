#include "platform/ui/WidgetOwner.h"

// Yields a widget only when the owner is a CWidgetOwner.
QWidget* OwnerWidget(const IOwnerWindow* owner)
{
  const auto* widget = dynamic_cast<const CWidgetOwner*>(owner);
  return widget != nullptr ? &widget->Widget() : nullptr;
}
