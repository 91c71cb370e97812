/*
 * Builds each top-level window in German and in English: main, settings, about, preview with a
 * short record and with a Medline abstract, and search with 20 hits. Each window is shown and
 * saved as a PNG in a screenshots folder beside the binary directory. The test fails when a label,
 * button or group title is wider than its control, and for English when a shown text is one the
 * string table or translation file gives an English version of its own. A separate test requires
 * the DejaVu Sans font.
 */
#include "app/ui/AboutDlg.h"
#include "app/ui/MainDlg.h"
#include "app/ui/PreviewDlg.h"
#include "import/ImportTools.h"
#include "search/SearchRun.h"
#include "search/ui/QtHitList.h"
#include "search/ui/SearchDlg.h"
#include "settings/ui/SettingsDlg.h"

#include "platform/StringTable.h"
#include "platform/ui/UiTranslation.h"
#include "tests/support/FakeServices.h"
#include "tests/support/ScopedStringTable.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/ModalDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// The regex removes each "&" not followed by another "&": "&Suchen" becomes "Suchen", and "A && B"
// becomes "A & B", because only the first "&" of the pair matches.
QString Shown(QString text)
{
  return text.remove(QRegularExpression("&(?!&)"));  // mnemonics take no room
}

// Every text in `window` that its control cannot show in full.
QStringList CutTexts(QWidget& window)
{
  QStringList cut;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisible())
      continue;
    // A word-wrapped label is cut when the height it needs at its width exceeds its room; any
    // other label is cut when its text, without mnemonics, is wider than the room.
    const QRect room = label->contentsRect();
    const bool fits =
        label->wordWrap()
            ? label->heightForWidth(room.width()) <= room.height()
            : label->fontMetrics().horizontalAdvance(Shown(label->text())) <= room.width();
    if (!fits)
      cut << label->text();
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty())
      continue;
    // A push button's hint asks for more than its text needs ("..." buttons are narrower).
    const int needed =
        qobject_cast<QPushButton*>(button) != nullptr
            ? std::min(button->sizeHint().width(),
                       button->fontMetrics().horizontalAdvance(Shown(button->text())) +
                           2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin))
            : button->sizeHint().width();
    // For example, a push button whose text is 50 px wide with a 6 px margin needs 62 px, even if
    // its size hint asks for 80.
    if (needed > button->width())
      cut << button->text();
  }
  // Unlike labels and buttons, group boxes are checked whether visible or not.
  for (QGroupBox* group : window.findChildren<QGroupBox*>())
    if (group->fontMetrics().horizontalAdvance(Shown(group->title())) + 16 > group->width())
      cut << group->title();
  return cut;
}

// A short record with a non-ASCII author, so the preview shows a non-ASCII character.
CArticleRecord SampleRecord()
{
  CArticleRecord record;
  record.m_strAuthors = "Müller, A and Smith, J";
  record.m_strCiteKey = "Mueller2004";
  record.m_strTitle = "A study of markers";
  record.m_strJournal = "J Biol Chem";
  record.m_strYear = "2004";
  return record;
}

// A record from a real Medline file, its abstract in the note.
CArticleRecord MedlineRecord()
{
  // The authors are parsed with " and " and then reformatted the same way. The note must exceed
  // 500 characters, so the previewAbstract screenshot holds a long text.
  QFile file(
      QStringLiteral(LEXORIA_TEST_DATA_DIR "/medline/zotero_MEDLINEnbib_case4_pmid25744111.txt"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  CImportTools tools;
  CArticleRecord record;
  tools.ParseMedline(file.readAll().toStdString(), record, " and ");
  record.m_strAuthors = tools.FormatAuthorList(record.m_strAuthors, " and ");
  EXPECT_GT(record.m_strNote.size(), 500u) << "no abstract in the note";
  return record;
}

// The search window with a full answer of 20 hits.
std::unique_ptr<QWidget> SearchWithHits(CFakeServices& fakes)
{
  // Rows alternate authors and journals by i % 2 and cycle the titles by i % 3. For example, row
  // 19 gets the long author list, titles[1], year 2009, volume 119, issue 8 (19 % 12 + 1) and PMID
  // 30000019.
  CImportSchema schema;
  schema.SetDefaults();
  auto dialog = std::make_unique<CSearchDlg>(nullptr, schema, fakes.services);
  CQtHitList hits(*dialog->HitList());
  const char* titles[] = {
      "Effect of a small molecule on the expression of markers in cultured cells.", "Short title.",
      "A randomized controlled trial of two treatments for chronic pain in adults"};
  for (int i = 0; i < 20; ++i) {
    CArticleRecord record;
    record.m_strAuthors = i % 2 ? "Smith J and Müller A and Nguyen T" : "Smith J";
    record.m_strTitle = titles[i % 3];
    record.m_strYear = std::to_string(1990 + i);
    record.m_strJournal = i % 2 ? "J Biol Chem" : "N Engl J Med";
    record.m_strVolume = std::to_string(100 + i);
    record.m_strIssue = std::to_string(i % 12 + 1);
    record.m_strPages = "1234-45";
    AddHitRow(hits, record, std::to_string(30000000 + i));
  }
  return dialog;
}

// name is used in the PNG file name and in the test name; make builds the window from the
// fixture's fakes.
struct Window {
  const char* name;
  std::function<std::unique_ptr<QWidget>(CFakeServices&)> make;
};

// Each window in German, the texts of record, and in English.
class ScreenshotTest : public ::testing::TestWithParam<std::tuple<Window, UiLanguage>> {
protected:
  // The application is created in the constructor, so it exists before the test body calls make.
  ScreenshotTest() { TestApplication(); }
  CFakeServices m_fakes;
};

// The German texts that have an English version of their own: the string
// table's and the translation file's.
QStringList GermanOnlyTexts()
{
  // A line of strings.txt counts only with exactly three tab-separated columns, when its third
  // column is neither "=" nor equal to its second. For example, "x\tSuchen\tSearch" adds "Suchen",
  // and "x\tOK\t=" adds nothing.
  QStringList german;
  QFile table(QStringLiteral(LEXORIA_SOURCE_DIR "/resources/strings.txt"));
  EXPECT_TRUE(table.open(QIODevice::ReadOnly));
  for (const QString& line : QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'))) {
    const QStringList columns = line.split(QLatin1Char('\t'));
    if (columns.size() == 3 && columns[2] != QLatin1String("=") && columns[2] != columns[1])
      german << columns[1];
  }
  QFile ts(QStringLiteral(LEXORIA_SOURCE_DIR "/resources/lexoria_en.ts"));
  EXPECT_TRUE(ts.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&ts);
  QString source;
  // Each translation element is compared with the source read just before it, and the source is
  // added when the two differ.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (xml.name() == QLatin1String("source"))
      source = xml.readElementText();
    else if (xml.name() == QLatin1String("translation") && xml.readElementText() != source)
      german << source;
  }
  return german;
}

// The texts `window` shows: title, labels, buttons, group titles, headings.
QStringList ShownTexts(QWidget& window)
{
  QStringList texts{window.windowTitle()};
  for (QLabel* label : window.findChildren<QLabel*>())
    texts << label->text();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    texts << button->text();
  for (QGroupBox* group : window.findChildren<QGroupBox*>())
    texts << group->title();
  for (QAction* action : window.findChildren<QAction*>())
    texts << action->text();
  for (QTreeWidget* list : window.findChildren<QTreeWidget*>())
    for (int column = 0; column < list->columnCount(); ++column)
      texts << list->headerItem()->text(column);
  // Controls without text would add empty entries, which are dropped here.
  texts.removeAll(QString());
  return texts;
}

// The screenshots and the width checks depend on this font, so its absence is reported on its own.
TEST(ScreenshotFontsTest, DejaVuSansIsAvailable)
{
  TestApplication();
  EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
}

TEST_P(ScreenshotTest, RendersWithNoTextCutOff)
{
  // The string table and the translation are both loaded before make runs, so the window is built
  // with the texts of the chosen language. The asserts stop the English run from measuring German
  // texts.
  const auto& [shown, language] = GetParam();
  CScopedStringTable strings(language);
  ASSERT_TRUE(strings.Table().LoadFile(LEXORIA_SOURCE_DIR "/resources/strings.txt"));
  const CUiTranslation translation(language);
  ASSERT_TRUE(translation.ProgramTextsLoaded());
  std::unique_ptr<QWidget> window = shown.make(m_fakes);
  window->show();
  // Handles the events queued by show, so the layout is settled before the window is grabbed and
  // measured.
  QApplication::processEvents();

  const QString folder = QStringLiteral(LEXORIA_BIN_DIR "/../screenshots");
  QDir().mkpath(folder);
  // For example, the search window in English is saved as "search-en.png".
  const QString suffix = language == UiLanguage::English ? "-en" : "-de";
  EXPECT_TRUE(window->grab().save(folder + "/" + shown.name + suffix + ".png"));
  // Comparing with an empty list prints the cut texts when the check fails.
  EXPECT_EQ(CutTexts(*window), QStringList());
  if (language == UiLanguage::English) {
    QStringList german;
    const QStringList germanOnly = GermanOnlyTexts();
    // Only exact matches count, so an English text that merely contains a German word passes.
    for (const QString& text : ShownTexts(*window))
      if (germanOnly.contains(text))
        german << text;
    EXPECT_TRUE(german.isEmpty()) << "German texts in the English window: "
                                  << german.join(QStringLiteral(" | ")).toStdString();
  }
}

// Six windows times two languages give 12 cases, named like "mainGerman" or
// "previewAbstractEnglish".
INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenshotTest,
    ::testing::Combine(::testing::Values(Window{"main",
                                                [](CFakeServices& f) -> std::unique_ptr<QWidget> {
                                                  return std::make_unique<CMainDlg>(nullptr,
                                                                                    f.services);
                                                }},
                                         Window{"settings",
                                                [](CFakeServices& f) -> std::unique_ptr<QWidget> {
                                                  CImportSchema schema;
                                                  schema.SetDefaults();
                                                  return std::make_unique<CSettingsDlg>(
                                                      nullptr, schema, f.messages);
                                                }},
                                         Window{"about",
                                                [](CFakeServices&) -> std::unique_ptr<QWidget> {
                                                  return std::make_unique<CAboutDlg>(nullptr);
                                                }},
                                         Window{"preview",
                                                [](CFakeServices& f) -> std::unique_ptr<QWidget> {
                                                  return std::make_unique<CPreviewDlg>(
                                                      nullptr, SampleRecord(), f.messages);
                                                }},
                                         Window{"previewAbstract",
                                                [](CFakeServices& f) -> std::unique_ptr<QWidget> {
                                                  return std::make_unique<CPreviewDlg>(
                                                      nullptr, MedlineRecord(), f.messages);
                                                }},
                                         Window{"search", SearchWithHits}),
                       ::testing::Values(UiLanguage::German, UiLanguage::English)),
    [](const ::testing::TestParamInfo<std::tuple<Window, UiLanguage>>& row) {
      const bool english = std::get<1>(row.param) == UiLanguage::English;
      return std::string(std::get<0>(row.param).name) + (english ? "English" : "German");
    });

}  // namespace
