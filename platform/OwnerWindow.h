#pragma once

// The window that a message box or dialog belongs to. GUI-free code holds it
// and passes it on without looking inside; the widget behind it is known only
// to the widget side (platform/ui/WidgetOwner.h).
class IOwnerWindow {
public:
  virtual ~IOwnerWindow() = default;
};
