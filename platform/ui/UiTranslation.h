#pragma once

#include "platform/UiLanguage.h"

#include <QTranslator>

// The translations for one language, installed into the running application
// for the object's lifetime: the program's own texts (the German source texts
// of its dialogs, translated from an embedded file) and Qt's texts for its own
// dialogs, with the matching locale for numbers and dates.
class CUiTranslation {
public:
  explicit CUiTranslation(UiLanguage language);
  ~CUiTranslation();
  CUiTranslation(const CUiTranslation&) = delete;
  CUiTranslation& operator=(const CUiTranslation&) = delete;

  // Whether the program's own translation for the language could be loaded
  // (German, the source language, needs none).
  bool ProgramTextsLoaded() const { return m_programLoaded; }

private:
  QTranslator m_program;
  QTranslator m_qt;
  bool m_programLoaded = false;
};
