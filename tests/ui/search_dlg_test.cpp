/*
 * Tests CSearchDlg, the dialog that searches for a PubMed ID. The tests cover its controls, IDs,
 * length limits, labels, tool tips and tab order, and the columns and sizing of its hit list. They
 * check that Enter in a criterion requests the search URL and reports the failed connection.
 * Übernehmen asks a question and either ends or stays open, and Escape cancels without one. A real
 * HTTP client run against a fake E-utilities server lists the hits and takes one over, and the
 * main window's "..." button takes the PMID over. Most tests call DoModal and drive the dialog
 * from the callback given to WhenModal. The fake message service records each request and returns
 * the answer scripted for it.
 */
#include "search/ui/SearchDlg.h"

#include "app/ui/MainDlg.h"
#include "platform/CurlHttpClient.h"
#include "platform/ui/WidgetOwner.h"
#include "platform/ui/ControlIds.h"
#include "search/SearchRun.h"
#include "search/ui/QtHitList.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/FakeServices.h"
#include "tests/support/MessageBoxChecks.h"
#include "tests/ui/ModalDialogs.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The .invalid host gives a request no server to reach; %s takes the encoded term, as the expected
// URLs of the Enter cases show.
constexpr const char* kSearchTemplate = "http://search.invalid/esearch.fcgi?term=%s";
// The requests the dialog is expected to make, compared with what m_fakes.messages recorded.
const MessageBoxRequest kConnectionFailed{"Verbindung zum PubMed-Server fehlgeschlagen.", "Fehler",
                                          MsgIcon::Error, MsgButtons::Ok};
const MessageBoxRequest kNothingFound{
    "Keine Datensätze gefunden, die den Suchkriterien entsprechen.", "Fehler", MsgIcon::Error,
    MsgButtons::Ok};
const MessageBoxRequest kNoneSelected{"Es wurde keine PubMed-ID ausgewählt.\nTrotzdem beenden?",
                                      "Sind Sie sicher?", MsgIcon::Question, MsgButtons::YesNo};
const MessageBoxRequest kTakeOver{"Soll die gewählte PubMed-ID übernommen werden?",
                                  "Sind Sie sicher?", MsgIcon::Question, MsgButtons::YesNoCancel};

CImportSchema TestSchema()
{
  CImportSchema schema;
  schema.SetDefaults();
  schema.m_strCommandSearch = kSearchTemplate;
  schema.m_strCommand = "http://summary.invalid/esummary.fcgi?id=%s";
  return schema;
}

// Looks the control up by its numeric ID and casts it to Widget; a failed lookup names the ID in
// the test output.
template <class Widget>
Widget& ControlOf(const QWidget& dialog, int id)
{
  auto* control = qobject_cast<Widget*>(FindControl(dialog, id));
  EXPECT_NE(control, nullptr) << "control " << id;
  return *control;
}

void Click(const QWidget& dialog, int id)
{
  ControlOf<QPushButton>(dialog, id).click();
}

// Appends rows with fixed texts and the given PMID in column 0, so tests can select a hit without
// running a search.
void AddRows(CSearchDlg& dialog, const std::vector<std::string>& pmids)
{
  CQtHitList hits(*dialog.HitList());
  for (const std::string& pmid : pmids)
    hits.InsertItem(hits.GetItemCount(), {pmid, "Smith J", "Title", "2002", "J", "1 (2) 3"});
}

class SearchDlgTest : public testing::Test {
protected:
  SearchDlgTest() { TestApplication(); }

  CFakeServices m_fakes;
};

TEST_F(SearchDlgTest, ShowsTheCriteriaTheListAndTheButtons)
{
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);

  EXPECT_EQ(dialog.windowTitle(), "PubMed-ID suchen");
  std::vector<QString> groups;
  for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
    groups.push_back(group->title());
  EXPECT_EQ(groups, (std::vector<QString>{
                        "1. Artikel suchen (es müssen nicht alle Felder ausgefüllt werden)",
                        "2. Artikel auswählen (es werden max. 20 angezeigt)"}));

  // Each criterion's edit ID, the text of the label whose buddy it is, and its maximum length:
  // 1024 for the title words, 255 for the rest.
  const struct {
    int id;
    const char* label;
    int limit;
  } criteria[] = {{1012, "Autor(en)", 255},  {1016, "Titelwörter", 1024}, {1015, "Journal", 255},
                  {1014, "Jahr", 255},       {1018, "Volume", 255},       {1019, "Issue", 255},
                  {1050, "erste Seite", 255}};
  for (const auto& criterion : criteria) {
    QLineEdit& edit = ControlOf<QLineEdit>(dialog, criterion.id);
    EXPECT_EQ(edit.maxLength(), criterion.limit) << criterion.id;
    EXPECT_EQ(edit.text(), "") << criterion.id;
    const auto labels = dialog.findChildren<QLabel*>();
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&](const QLabel* l) { return l->buddy() == &edit; });
    ASSERT_NE(label, labels.end()) << criterion.id;
    EXPECT_EQ(PlainLabelText((*label)->text()), criterion.label);
  }

  EXPECT_EQ(PlainLabelText(ControlOf<QPushButton>(dialog, 1051).text()), "Suchen");
  EXPECT_TRUE(ControlOf<QPushButton>(dialog, 1051).isDefault());
  EXPECT_EQ(PlainLabelText(ControlOf<QPushButton>(dialog, 1).text()), "Übernehmen");
  EXPECT_FALSE(ControlOf<QPushButton>(dialog, 1).isDefault());
  EXPECT_EQ(PlainLabelText(ControlOf<QPushButton>(dialog, 2).text()), "Abbrechen");

  // Only the authors field has a tool tip.
  for (const int id : {1012, 1016, 1015, 1014, 1018, 1019, 1050, 1051, 1056, 1, 2})
    EXPECT_EQ(FindControl(dialog, id)->toolTip(),
              id == 1012 ? "mehrere Autoren mit \"&\" trennen" : "")
        << id;

  // Goes once round the circular focus chain, starting and ending at the authors edit. It keeps
  // only widgets with a positive ID that accept tab focus, so the labels and the list's inner
  // parts are left out.
  std::vector<int> tabOrder;
  QWidget* widget = FindControl(dialog, 1012);
  do {
    if (ControlIdOf(*widget) > 0 && (widget->focusPolicy() & Qt::TabFocus))
      tabOrder.push_back(ControlIdOf(*widget));
    widget = widget->nextInFocusChain();
  } while (widget != FindControl(dialog, 1012));
  EXPECT_EQ(tabOrder,
            (std::vector<int>{1012, 1016, 1015, 1014, 1018, 1019, 1050, 1051, 1056, 1, 2}));
}

TEST_F(SearchDlgTest, HitListHasSixResizableColumnsAndNoRows)
{
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);
  auto& list = ControlOf<QTreeWidget>(dialog, 1056);

  EXPECT_EQ(&list, dialog.HitList());
  EXPECT_EQ(list.topLevelItemCount(), 0);
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_FALSE(list.isSortingEnabled());
  const char* headings[] = {"PMID", "Autor(en)", "Titel", "Jahr", "Journal", "Vol (Issue) Seiten"};
  ASSERT_EQ(list.columnCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(list.headerItem()->text(i), headings[i]);
    // The title takes what the others leave; they can be resized.
    EXPECT_EQ(list.header()->sectionResizeMode(i),
              i == 2 ? QHeaderView::Stretch : QHeaderView::Interactive)
        << i;
    // Every column starts at least as wide as its heading needs.
    EXPECT_GE(list.header()->sectionSize(i), list.header()->sectionSizeHint(i)) << i;
  }
}

// At the window's first size all 20 hits are visible, the columns beside the
// title show their content whole (long author lists excepted) and the title
// keeps room for words.
TEST_F(SearchDlgTest, TwentyHitsAreVisibleWithColumnsSizedToTheirContent)
{
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);
  auto& list = ControlOf<QTreeWidget>(dialog, 1056);
  CQtHitList hits(list);
  for (int i = 0; i < 20; ++i) {
    CArticleRecord record;
    record.m_strAuthors = i == 7 ? std::string(200, 'A') : "Smith J and Müller A";
    record.m_strTitle = "A randomized controlled trial of two treatments for chronic pain";
    record.m_strYear = "2004";
    record.m_strJournal = "Proc Natl Acad Sci U S A";
    record.m_strVolume = "101";
    record.m_strIssue = "12";
    record.m_strPages = "4321-9";
    AddHitRow(hits, record, std::to_string(30000000 + i));
  }
  dialog.show();
  QApplication::processEvents();

  const QRect last = list.visualItemRect(list.topLevelItem(19));
  EXPECT_LE(last.bottom(), list.viewport()->height()) << "the 20th row is cut or hidden";
  EXPECT_EQ(list.horizontalScrollBar()->isVisible(), false);
  const QFontMetrics metrics = list.fontMetrics();
  // The delegate leaves a focus margin on either side of the text.
  const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  // PMID, year, journal and the volume column must show row 0's text whole.
  for (const int column : {0, 3, 4, 5})
    EXPECT_GE(list.header()->sectionSize(column),
              metrics.horizontalAdvance(list.topLevelItem(0)->text(column)) + margins)
        << column;
  EXPECT_LT(list.header()->sectionSize(1), metrics.horizontalAdvance(QString(200, 'A')));
  EXPECT_GE(list.header()->sectionSize(1), metrics.horizontalAdvance("Smith J and Müller A"));
  // The title keeps at least the width of 30 "x" characters.
  EXPECT_GE(list.header()->sectionSize(2), metrics.horizontalAdvance(QString(30, 'x')));
}

// With a large font the first size still fits on the screen; the list then
// scrolls instead of the window reaching past the screen's edges.
TEST_F(SearchDlgTest, FirstSizeFitsTheScreenWithALargeFont)
{
  // The 16-point font is set before the dialog is built, so its first size is computed with it. A
  // default font is set back before the checks.
  QFont font = QApplication::font();
  font.setPointSize(16);
  QApplication::setFont(font);
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);
  dialog.show();
  QApplication::processEvents();
  QApplication::setFont(QFont());
  const QSize room = dialog.screen()->availableGeometry().size();
  EXPECT_LE(dialog.width(), room.width());
  EXPECT_LE(dialog.height(), room.height());
}

TEST_F(SearchDlgTest, TypingStopsAtTheLimit)
{
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);
  for (const auto& [id, limit] : {std::pair{1012, 255}, {1016, 1024}, {1014, 255}, {1050, 255}}) {
    QLineEdit& edit = ControlOf<QLineEdit>(dialog, id);
    // Three characters more than the limit are typed: with 255, typing 258 keeps 255.
    QTest::keyClicks(&edit, QString(limit + 3, QChar(u'x')));
    EXPECT_EQ(edit.text(), QString(limit, QChar(u'x'))) << id;
  }
}

struct EnterCase {
  const char* name;
  int id;
  const char* typed;
  const char* term;
};

// The term replaces spaces with "+" and "&" with "%26", writes non-ASCII as UTF-8 percent bytes
// ("ä" as "%C3%A4"), and adds each field's tag; title words get no tag.
const EnterCase kEnterCases[] = {
    {"Authors", 1012, "Smith J & Miller A", "Smith+J+%26+Miller+A[author]"},
    {"TitleWords", 1016, "cell cycle", "cell+cycle"},
    {"Journal", 1015, "J Biol Chem", "J+Biol+Chem[Jour]"},
    {"Year", 1014, "2002", "2002[pdat]"},
    {"Volume", 1018, "277", "277[volume]"},
    {"Issue", 1019, "5", "5[issue]"},
    {"FirstPage", 1050, "100", "100[page]"},
    {"NonAsciiAsUtf8", 1012, "März W", "M%C3%A4rz+W[author]"},
};

class SearchDlgEnterTest : public testing::TestWithParam<EnterCase> {
protected:
  SearchDlgEnterTest() { TestApplication(); }
  CFakeServices m_fakes;
};

// Enter runs the search and keeps the dialog open; the unreachable service
// then gives the connection message alone, owned by the dialog.
TEST_P(SearchDlgEnterTest, EnterInACriterionSearchesInsteadOfClosing)
{
  const EnterCase& c = GetParam();
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);
  bool openAfterEnter = false;
  // Runs while DoModal is in its loop. It types the criterion, presses Return, records whether the
  // dialog is still visible, then clicks Abbrechen (ID 2) so DoModal returns IDCANCEL.
  WhenModal([&](QWidget&) {
    QLineEdit& edit = ControlOf<QLineEdit>(dialog, c.id);
    edit.setFocus();
    edit.insert(QString::fromUtf8(c.typed));
    QTest::keyClick(&edit, Qt::Key_Return);
    openAfterEnter = dialog.isVisible();
    Click(dialog, 2);
  });

  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(openAfterEnter);
  const std::string url = std::string("http://search.invalid/esearch.fcgi?term=") + c.term;
  // Enter must make exactly one request, to the search URL; no summary is asked for.
  EXPECT_EQ(m_fakes.http.m_urls, std::vector<std::string>{url});
  ExpectBoxes(m_fakes.messages, {kConnectionFailed});
  // The index is read only when exactly one box was recorded, so a wrong count fails through
  // ExpectBoxes instead of an out-of-range read.
  if (m_fakes.messages.m_shown.size() == 1) {
    EXPECT_EQ(OwnerWidget(m_fakes.messages.m_shown[0].owner), &dialog);
  }
  EXPECT_EQ(ControlOf<QLineEdit>(dialog, c.id).text(), QString::fromUtf8(c.typed));
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchDlgEnterTest, testing::ValuesIn(kEnterCases),
                         CaseName<EnterCase>);

// selectedRow is the hit selected before Übernehmen; answer is scripted for the question; result
// is what DoModal returns; pubMedID is the expected m_strPubMedID.
struct OkCase {
  const char* name;
  int selectedRow;  // -1: none
  int answer;
  MessageBoxRequest question;
  bool staysOpen;
  int result;
  const char* pubMedID;
};

// With no row, Yes ends with an empty PMID and No stays open. With row 1 selected, both Yes and No
// end the dialog and m_strPubMedID is "222", the selected row's PMID, while DoModal returns the
// answer. Cancel on row 0 stays open with "111".
const OkCase kOkCases[] = {
    {"NoRowYesLeavesWithEmptyPmid", -1, IDYES, kNoneSelected, false, IDYES, ""},
    {"NoRowNoStaysWithItsHits", -1, IDNO, kNoneSelected, true, IDCANCEL, ""},
    {"RowYesTakesItsPmidOver", 1, IDYES, kTakeOver, false, IDYES, "222"},
    {"RowNoLeavesWithoutTakingOver", 1, IDNO, kTakeOver, false, IDNO, "222"},
    {"RowCancelStaysWithItsHits", 0, IDCANCEL, kTakeOver, true, IDCANCEL, "111"},
};

class SearchDlgOkTest : public testing::TestWithParam<OkCase> {
protected:
  SearchDlgOkTest() { TestApplication(); }
  CFakeServices m_fakes;
};

TEST_P(SearchDlgOkTest, TakeOverAsksAndEndsOrStays)
{
  const OkCase& c = GetParam();
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);
  m_fakes.messages.ScriptAnswer(c.answer);
  bool open = false;
  int rowsLeft = 0;
  WhenModal([&](QWidget&) {
    AddRows(dialog, {"111", "222"});
    if (c.selectedRow >= 0)
      dialog.HitList()->topLevelItem(c.selectedRow)->setSelected(true);
    Click(dialog, 1);
    open = dialog.isVisible();
    // Read right after the click: every case, ending or staying, must leave both hits in the list.
    rowsLeft = dialog.HitList()->topLevelItemCount();
    // A dialog that stayed open is ended with Abbrechen, which is why every staysOpen row expects
    // IDCANCEL.
    if (open)
      Click(dialog, 2);
  });

  EXPECT_EQ(dialog.DoModal(), c.result);
  EXPECT_EQ(open, c.staysOpen);
  EXPECT_EQ(rowsLeft, 2);
  EXPECT_EQ(dialog.m_strPubMedID, c.pubMedID);
  ExpectBoxes(m_fakes.messages, {c.question});
  if (!m_fakes.messages.m_shown.empty()) {
    EXPECT_EQ(OwnerWidget(m_fakes.messages.m_shown[0].owner), &dialog);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchDlgOkTest, testing::ValuesIn(kOkCases), CaseName<OkCase>);

TEST_F(SearchDlgTest, EscapeCancelsWithoutAQuestion)
{
  CSearchDlg dialog(nullptr, TestSchema(), m_fakes.services);
  WhenModal([&](QWidget&) { QTest::keyClick(&dialog, Qt::Key_Escape); });

  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_fakes.messages.m_shown.empty());
}

std::string SummaryFor(const std::string& pmid)
{
  return "<DocSum><Id>" + pmid + "</Id><Item Name=\"Author\" Type=\"String\">Autor " + pmid +
         "</Item><Item Name=\"Author\" Type=\"String\">Zweit B</Item>"
         "<Item Name=\"Title\" Type=\"String\">Titel " +
         pmid +
         ".</Item><Item Name=\"PubDate\" Type=\"Date\">2002 Aug</Item>"
         "<Item Name=\"Source\" Type=\"String\">Journal</Item>"
         "<Item Name=\"Volume\" Type=\"String\">277</Item></DocSum>";
}

// Against the fake service: the hits are listed, and the chosen hit's PMID
// is what the dialog hands back.
TEST_F(SearchDlgTest, SearchListsTheHitsAndTakesOneOver)
{
  InitNetworkLayer();
  CFakeEutilsServer server;
  server.AddSearch("Smith+J[author]", "<IdList><Id>31</Id><Id>32</Id><Id>33</Id></IdList>");
  for (const char* pmid : {"31", "32", "33"})
    server.AddSummary(pmid, SummaryFor(pmid));
  // The delay makes the search last long enough for the 1 ms timer below to fire while it runs.
  server.SetDelay(std::chrono::milliseconds(30));
  CCurlHttpClient http(CCurlHttpClient::Options{5, 5, 0, 1u << 20});
  // The real HTTP client is put in among the fakes, so only the network path is real.
  CServices services{m_fakes.messages, m_fakes.store,    http,
                     m_fakes.wait,     m_fakes.busy,     m_fakes.files,
                     m_fakes.browser,  m_fakes.appender, {}};
  CImportSchema schema = TestSchema();
  schema.m_strCommand = server.SummaryTemplate();
  schema.m_strCommandSearch = server.SearchTemplate();
  CSearchDlg dialog(nullptr, schema, services);
  dialog.m_strAuthors = "Smith J";

  // Asks once to close the window while the search runs, as the window
  // manager may: that has to wait for the search.
  bool closeAsked = false;
  // During the search the timer rejects the dialog once. The test expects that request to have
  // been made and the dialog still open afterwards, with Yes as its final result.
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    if (!closeAsked) {
      closeAsked = true;
      dialog.reject();
    }
  });
  bool openAfterSearch = false;
  std::vector<std::vector<QString>> rows;
  // The answer to the kTakeOver question after Übernehmen.
  m_fakes.messages.ScriptAnswer(IDYES);
  WhenModal([&](QWidget&) {
    sampler.start(1);
    Click(dialog, 1051);
    // A timer fires only while events are processed, so closeAsked being true shows that the
    // search kept handling events during the click.
    sampler.stop();
    openAfterSearch = dialog.isVisible();
    for (int row = 0; row < dialog.HitList()->topLevelItemCount(); ++row) {
      std::vector<QString> texts;
      for (int column = 0; column < 6; ++column)
        texts.push_back(dialog.HitList()->topLevelItem(row)->text(column));
      rows.push_back(texts);
    }
    // Row 1 holds PMID 32, the second ID in the search answer.
    dialog.HitList()->topLevelItem(1)->setSelected(true);
    Click(dialog, 1);
  });

  EXPECT_EQ(dialog.DoModal(), IDYES);
  EXPECT_EQ(dialog.m_strPubMedID, "32");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (std::vector<QString>{"32", "Autor 32 and Zweit B", "Titel 32", "2002",
                                           "Journal", "277 "}));
  EXPECT_TRUE(closeAsked);
  EXPECT_TRUE(openAfterSearch);
  ExpectBoxes(m_fakes.messages, {kTakeOver});
  // The authors value set before DoModal must appear in the edit, and the search must not change
  // it.
  EXPECT_EQ(ControlOf<QLineEdit>(dialog, 1012).text(), "Smith J");
}

// answer is the scripted reply to the question after Übernehmen; 0 means clicking Abbrechen
// instead, with no answer scripted.
struct TakeOverCase {
  const char* name;
  bool selectRow;
  int answer;  // to the question after "Übernehmen"; 0: "Abbrechen" instead
  const char* pmidAfter;
};

// Only "YesTakesTheHitOver" replaces "123" with "456". With no row selected the search dialog
// still ends with Yes, but the typed "123" must stay.
const TakeOverCase kTakeOverCases[] = {
    {"YesTakesTheHitOver", true, IDYES, "456"},
    {"NoKeepsTheTypedPmid", true, IDNO, "123"},
    {"CancelButtonKeepsTheTypedPmid", true, 0, "123"},
    {"NoRowAndYesKeepsThePmid", false, IDYES, "123"},
};

class SearchArticleTest : public testing::TestWithParam<TakeOverCase> {
protected:
  SearchArticleTest() { TestApplication(); }
  CFakeServices m_fakes;
};

// The main window's "..." button: the PMID typed there survives unless the
// search dialog ends with Yes.
TEST_P(SearchArticleTest, MainWindowTakesThePmidOverOnlyAfterYes)
{
  const TakeOverCase& c = GetParam();
  CMainDlg main(nullptr, m_fakes.services);
  main.show();
  // 1001 is the PMID edit and 1011 the "..." button that opens the search dialog modally.
  auto& pmid = *qobject_cast<QLineEdit*>(main.Control(1001));
  pmid.setText("123");
  if (c.answer != 0)
    m_fakes.messages.ScriptAnswer(c.answer);
  WhenModal([&](QWidget& modal) {
    auto* search = qobject_cast<CSearchDlg*>(&modal);
    ASSERT_NE(search, nullptr);
    AddRows(*search, {"456"});
    // Passing false leaves the single hit unselected.
    search->HitList()->topLevelItem(0)->setSelected(c.selectRow);
    Click(*search, c.answer != 0 ? 1 : 2);
  });

  // The click returns only after the callback has ended the search dialog, so the edit can be read
  // right after it.
  qobject_cast<QPushButton*>(main.Control(1011))->click();

  EXPECT_EQ(pmid.text(), c.pmidAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchArticleTest, testing::ValuesIn(kTakeOverCases),
                         CaseName<TakeOverCase>);

}  // namespace
