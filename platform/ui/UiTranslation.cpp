#include "platform/ui/UiTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

// The translations are compiled into this static library; registering them
// here also keeps the linker from dropping them.
static void RegisterTranslationResources()
{
  static const bool registered = [] {
    Q_INIT_RESOURCE(lexoria_translations);
    return true;
  }();
  (void)registered;
}

CUiTranslation::CUiTranslation(UiLanguage language)
{
  RegisterTranslationResources();
  const bool english = language == UiLanguage::English;
  QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                              : QLocale(QLocale::German, QLocale::Germany));
  if (english) {
    m_programLoaded = m_program.load(QStringLiteral(":/i18n/lexoria_en.qm"));
    if (m_programLoaded)
      QCoreApplication::installTranslator(&m_program);
  } else {
    m_programLoaded = true;
    // Qt's own texts are English; German ones come from Qt's translations,
    // when installed.
    if (m_qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(&m_qt);
  }
}

CUiTranslation::~CUiTranslation()
{
  QCoreApplication::removeTranslator(&m_program);
  QCoreApplication::removeTranslator(&m_qt);
}
