#include "search/ui/SearchDlg.h"

#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/StringTable.h"
#include "platform/TransferWait.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/LineEditText.h"
#include "search/SearchDecisions.h"
#include "search/SearchRun.h"
#include "search/SearchTerm.h"
#include "search/ui/QtHitList.h"
#include "ui_SearchDlg.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The criteria edits with their members and input limits.
struct CriterionControl {
  QLineEdit* Ui::SearchDlg::*edit;
  std::string CSearchDlg::*member;
  int maxChars;
};

constexpr CriterionControl kCriteria[] = {
    {&Ui::SearchDlg::editAuthors, &CSearchDlg::m_strAuthors, 255},
    {&Ui::SearchDlg::editFirstPage, &CSearchDlg::m_strFirstPage, 255},
    {&Ui::SearchDlg::editIssue, &CSearchDlg::m_strIssue, 255},
    {&Ui::SearchDlg::editJournal, &CSearchDlg::m_strJournal, 255},
    {&Ui::SearchDlg::editTitleWords, &CSearchDlg::m_strTitleWords, 1024},
    {&Ui::SearchDlg::editVolume, &CSearchDlg::m_strVolume, 255},
    {&Ui::SearchDlg::editYear, &CSearchDlg::m_strYear, 255},
};

constexpr const char* kHitHeadings[] = {
    QT_TRANSLATE_NOOP("SearchDlg", "PMID"),    QT_TRANSLATE_NOOP("SearchDlg", "Autor(en)"),
    QT_TRANSLATE_NOOP("SearchDlg", "Titel"),   QT_TRANSLATE_NOOP("SearchDlg", "Jahr"),
    QT_TRANSLATE_NOOP("SearchDlg", "Journal"), QT_TRANSLATE_NOOP("SearchDlg", "Vol (Issue) Seiten"),
};
constexpr int kTitleColumn = 2;  // takes the room the others leave

// Every hit of a search is visible without scrolling at the window's first size.
constexpr int kRowsShown = 20;
constexpr int kMinimumRows = 5;

// What each column shows at the window's first size: a sample of its
// content, or a number of characters of the font. A column beside the title,
// sized to its content, grows up to this share, so that the title keeps its own.
struct ColumnShare {
  const char* sample;
  int chars;
};
constexpr ColumnShare kColumnShares[] = {
    {"99999999", 0}, {nullptr, 28}, {nullptr, 40},
    {"9999", 0},     {nullptr, 28}, {"999 (99) 9999-99", 0},
};

int ShareOf(const QTreeWidget& list, int column)
{
  const ColumnShare& share = kColumnShares[column];
  const QFontMetrics metrics = list.fontMetrics();
  if (share.sample == nullptr)
    return share.chars * metrics.averageCharWidth();
  // The delegate's focus margin on either side of the text.
  const int margins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  return metrics.horizontalAdvance(QLatin1String(share.sample)) + margins;
}

// The height of one row of `list`, measured on a row put in for the purpose.
int RowHeight(QTreeWidget& list)
{
  list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("9")}));
  const int height = list.sizeHintForRow(0);
  const std::unique_ptr<QTreeWidgetItem> probe(list.takeTopLevelItem(0));
  return height;
}

}  // namespace

CSearchDlg::CSearchDlg(QWidget* parent, CImportSchema schema, CServices& services)
    : QDialog(parent), m_schema(std::move(schema)), m_services(services),
      m_ui(std::make_unique<Ui::SearchDlg>())
{
  m_ui->setupUi(this);
  for (const CriterionControl& criterion : kCriteria)
    m_criteriaEdits.push_back(
        std::make_unique<CLineEditText>(*((*m_ui).*criterion.edit), criterion.maxChars));
  InitHitColumns();
  ApplyToolTips(*this);
  connect(m_ui->buttonSearch, &QPushButton::clicked, this, &CSearchDlg::OnSearch);
  connect(m_ui->buttonOk, &QPushButton::clicked, this, &CSearchDlg::OnOK);
  connect(m_ui->buttonCancel, &QPushButton::clicked, this, &CSearchDlg::reject);
  UpdateData(false);
}

CSearchDlg::~CSearchDlg() = default;

int CSearchDlg::DoModal()
{
  UpdateData(false);
  m_ui->editAuthors->setFocus();
  const int result = exec();
  return result == IDYES || result == IDNO ? result : IDCANCEL;
}

std::string CSearchDlg::BuildSearchTerm() const
{
  return ::BuildSearchTerm(Criteria());
}

void CSearchDlg::OnSearch()
{
  if (m_bSearching)
    return;
  m_bSearching = true;
  UpdateData(true);
  COwnedMessageBox dialogMessages(m_services.messages, &m_owner);
  // Each request shows a progress window whose "Abbrechen" stops the search;
  // the rows listed by then stay.
  CShownHttpClient http(m_services.wait, m_services.http, LoadResString(IDS_WAIT_SEARCH));
  const CSearchRun run(m_schema, http, m_services.busy, dialogMessages, dialogMessages);
  CQtHitList hits(*m_ui->listHits);
  run.Run(BuildSearchTerm(), hits);
  UpdateData(false);
  m_bSearching = false;
}

void CSearchDlg::OnOK()
{
  UpdateData(true);
  COwnedMessageBox dialogMessages(m_services.messages, &m_owner);
  const CSearchOkDecision decision =
      DecideSearchOk(dialogMessages, CQtHitList(*m_ui->listHits).SelectedPubMedID());
  m_strPubMedID = decision.pubMedID;
  if (decision.endDialog)
    done(decision.result);
}

QTreeWidget* CSearchDlg::HitList() const
{
  return m_ui->listHits;
}

void CSearchDlg::accept()
{
  OnOK();
}

void CSearchDlg::reject()
{
  // A close request that arrives while the hits are being fetched waits.
  if (!m_bSearching)
    done(IDCANCEL);
}

void CSearchDlg::UpdateData(bool saveAndValidate)
{
  for (std::size_t i = 0; i < std::size(kCriteria); ++i) {
    std::string& member = this->*kCriteria[i].member;
    if (saveAndValidate)
      member = m_criteriaEdits[i]->Take();
    else
      m_criteriaEdits[i]->Show(member);
  }
}

CSearchCriteria CSearchDlg::Criteria() const
{
  return {m_strAuthors,    m_strFirstPage, m_strIssue, m_strJournal,
          m_strTitleWords, m_strVolume,    m_strYear};
}

void CSearchDlg::InitHitColumns()
{
  QTreeWidget& list = *m_ui->listHits;
  QStringList headings;
  for (const char* heading : kHitHeadings)
    headings << QCoreApplication::translate("SearchDlg", heading);
  list.setColumnCount(static_cast<int>(std::size(kHitHeadings)));
  list.setHeaderLabels(headings);
  QHeaderView& header = *list.header();
  header.setStretchLastSection(false);
  header.setSortIndicatorShown(false);
  for (int column = 0; column < list.columnCount(); ++column)
    header.setSectionResizeMode(column, column == kTitleColumn ? QHeaderView::Stretch
                                                               : QHeaderView::Interactive);
  int width = 0;
  for (int column = 0; column < list.columnCount(); ++column) {
    const int initial = std::max(ShareOf(list, column), header.sectionSizeHint(column));
    if (column != kTitleColumn)
      header.resizeSection(column, initial);
    width += initial;
  }
  // The first size of the window holds the list at that width and 20 rows,
  // as far as the screen has room; afterwards the window may be made smaller.
  const int rows = RowHeight(list);
  const int frames = 2 * list.frameWidth();
  list.setMinimumSize(width + frames + list.verticalScrollBar()->sizeHint().width(),
                      header.sizeHint().height() + kRowsShown * rows + frames);
  resize(sizeHint().expandedTo(size()).boundedTo(screen()->availableGeometry().size()));
  list.setMinimumSize(0, header.sizeHint().height() + kMinimumRows * rows + frames);
  m_ui->groupHits->updateGeometry();  // the window's minimum shrinks with the list's
  connect(list.model(), &QAbstractItemModel::rowsInserted, this, &CSearchDlg::FitHitColumns);
}

void CSearchDlg::FitHitColumns()
{
  QTreeWidget& list = *m_ui->listHits;
  for (int column = 0; column < list.columnCount(); ++column) {
    if (column == kTitleColumn)
      continue;
    list.resizeColumnToContents(column);
    const int most = std::max(ShareOf(list, column), list.header()->sectionSizeHint(column));
    if (list.header()->sectionSize(column) > most)
      list.header()->resizeSection(column, most);
  }
}
