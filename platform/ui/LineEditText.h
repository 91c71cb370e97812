#pragma once

#include "platform/QtText.h"

#include <string>

class QLineEdit;

// Moves a byte string into a line edit and back. Text the user did not edit
// comes back byte for byte; the limit caps typing and pasting but never cuts
// a longer value that was put in (LimitEditLength).
class CLineEditText {
public:
  CLineEditText(QLineEdit& edit, int limit);

  void Show(const std::string& bytes);
  std::string Take() const;

private:
  QLineEdit& m_edit;
  CQtText m_shown;
};
