/*
 * Builds the main window's widgets, menu and layout, and connects each button and menu action to a
 * CMainWindowLogic handler. The dialog is also the logic's IMainView, so the logic calls back into
 * the UpdateData, enabling and dialog-running methods defined here. UpdateData moves the four edit
 * fields through a table that binds each one to a CMainSettings member, and moves the radio
 * buttons to and from `m_nImportFormat`. Order matters in the constructor: the widgets, bindings
 * and connections must exist before OnInitDialog fills them. The settings, search, preview and
 * about dialogs all run modally on this window.
 */
#include "app/ui/MainDlg.h"

#include "app/MainWindowControls.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/Icons.h"
#include "app/ui/PreviewDlg.h"
#include "platform/Services.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/FocusKeeper.h"
#include "platform/ui/GridColumns.h"
#include "search/ui/SearchDlg.h"
#include "settings/ui/SettingsDlg.h"

#include "ui_MainDlg.h"

#include <QCoreApplication>
#include <algorithm>

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The character limits given to CLineEditText: the first for the three path fields, the second for
// the PMID field.
constexpr int kPathLimit = 2048;
constexpr int kPubMedIdLimit = 255;

// Menu 128's command IDs, kept on the actions.
constexpr int kCommandSettings = 32772;
constexpr int kCommandCheckTemplate = 32773;
constexpr int kCommandExit = 57665;
constexpr int kCommandAbout = 57664;

// Room for a typical path in an edit field, in characters of the font.
constexpr int kEditChars = 48;

// A "..." button as wide as it is high, rather than as wide as a button with
// a word on it.
void MakeCompact(QPushButton& button)
{
  // The width is the larger of the button's preferred height and its text width plus one line
  // height as padding. For example, "..." 12 px wide with a 16 px line gives 28, which beats a 24
  // px height, so the button is 28 px wide.
  const int text = button.fontMetrics().horizontalAdvance(button.text());
  button.setFixedWidth(std::max(button.sizeHint().height(), text + button.fontMetrics().height()));
}

}  // namespace

// `m_owner` is declared before `m_logic`, so the pointer passed here points at a member that is
// already constructed.
CMainDlg::CMainDlg(QWidget* parent, CServices& services)
    : QDialog(parent), m_ui(std::make_unique<Ui::MainDlg>()), m_services(services),
      m_logic(*this, services, &m_owner)
{
  m_ui->setupUi(this);
  // A caption with system menu and close box; no minimize, maximize or help box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowIcon(AppIcon());
  m_ui->buttonPubMed->setIcon(GlobeIcon());
  BuildMenu();
  ApplyToolTips(*this);
  ArrangeControls();

  // Each binding pairs a line edit, with its character limit, with the CMainSettings member that
  // UpdateData reads from and writes to.
  m_edits.push_back({std::make_unique<CLineEditText>(*m_ui->editExportFile, kPathLimit),
                     &CMainSettings::m_strExportFile});
  m_edits.push_back({std::make_unique<CLineEditText>(*m_ui->editImportFile, kPathLimit),
                     &CMainSettings::m_strImportFile});
  m_edits.push_back({std::make_unique<CLineEditText>(*m_ui->editPubMedId, kPubMedIdLimit),
                     &CMainSettings::m_strPubMedID});
  m_edits.push_back({std::make_unique<CLineEditText>(*m_ui->editTemplateFile, kPathLimit),
                     &CMainSettings::m_strTemplateFile});

  connect(m_ui->radioPmid, &QRadioButton::clicked, this, [this] { m_logic.OnSourcePmid(); });
  connect(m_ui->radioFile, &QRadioButton::clicked, this, [this] { m_logic.OnSourceFile(); });
  connect(m_ui->buttonBrowseTarget, &QPushButton::clicked, this,
          [this] { m_logic.OnBrowse(BrowseKind::Target); });
  connect(m_ui->buttonBrowseTemplate, &QPushButton::clicked, this,
          [this] { m_logic.OnBrowse(BrowseKind::Template); });
  connect(m_ui->buttonBrowseMedline, &QPushButton::clicked, this,
          [this] { m_logic.OnBrowse(BrowseKind::Medline); });
  connect(m_ui->buttonSearch, &QPushButton::clicked, this, [this] { m_logic.OnSearchArticle(); });
  connect(m_ui->buttonPubMed, &QPushButton::clicked, this, [this] { m_logic.OnOpenPubMedPage(); });
  connect(m_ui->buttonConvert, &QPushButton::clicked, this, [this] { m_logic.OnOK(); });
  // Exit goes through reject(); accept() is overridden to do nothing, so Enter on the default
  // button only converts.
  connect(m_ui->buttonExit, &QPushButton::clicked, this, &QDialog::reject);

  // This runs last because it calls UpdateData(false) and the enabling methods, which need the
  // bindings and widgets set up above.
  m_logic.OnInitDialog();
  m_ui->radioPmid->setFocus();
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::ArrangeControls()
{
  for (QPushButton* browse : {m_ui->buttonSearch, m_ui->buttonBrowseMedline,
                              m_ui->buttonBrowseTemplate, m_ui->buttonBrowseTarget})
    MakeCompact(*browse);
  // For example, an average character width of 7 px gives each edit field a minimum width of 336
  // px.
  const int editWidth = fontMetrics().averageCharWidth() * kEditChars;
  for (QLineEdit* edit :
       {m_ui->editPubMedId, m_ui->editImportFile, m_ui->editTemplateFile, m_ui->editExportFile})
    edit->setMinimumWidth(editWidth);
  // The template and target rows have no button under the PubMed-page one:
  // an empty cell of its width keeps their edit fields as long as the others.
  m_ui->gridConvert->addWidget(new QWidget(m_ui->groupConvert), 0, 3);
  // The filler cell added above gives the convert grid a fourth column to match the source grid's.
  LineUpColumns({m_ui->gridSource, m_ui->gridConvert}, 4);
  // The edit fields take what the window has to spare.
  m_ui->gridSource->setColumnStretch(1, 1);
  m_ui->gridConvert->setColumnStretch(1, 1);
}

void CMainDlg::BuildMenu()
{
  // A QDialog has no menu bar slot of its own, so the bar is parented to the dialog and placed
  // through its layout at the end of this method.
  m_menuBar = new QMenuBar(this);
  QMenu* program = m_menuBar->addMenu(QCoreApplication::translate("MainDlg", "&Programm"));
  QAction* settings =
      program->addAction(QCoreApplication::translate("MainDlg", "&Einstellungen..."));
  settings->setData(kCommandSettings);
  connect(settings, &QAction::triggered, this, [this] { m_logic.OnSettings(); });
  QAction* check = program->addAction(QCoreApplication::translate("MainDlg", "&Vorlage prüfen..."));
  check->setData(kCommandCheckTemplate);
  connect(check, &QAction::triggered, this, [this] { m_logic.OnCheckTemplate(); });
  QAction* exit = program->addAction(QCoreApplication::translate("MainDlg", "&Beenden\tAlt+F4"));
  exit->setData(kCommandExit);
  // The text after the tab only shows the key in the menu; setShortcut is what makes Alt+F4
  // trigger the action.
  exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(exit, &QAction::triggered, this, &QDialog::reject);
  // Most desktops give a window no system menu of its own: this is the way to the about box.
  QMenu* help = m_menuBar->addMenu(QStringLiteral("&?"));
  QAction* about = help->addAction(QCoreApplication::translate("MainDlg", "Inf&o über Lexoria..."));
  about->setData(kCommandAbout);
  connect(about, &QAction::triggered, this, &CMainDlg::OnAbout);
  layout()->setMenuBar(m_menuBar);
}

QWidget* CMainDlg::Control(int controlId) const
{
  return FindControl(*this, controlId);
}

void CMainDlg::OnAbout()
{
  const CFocusKeeper focus;
  CAboutDlg about(this);
  about.exec();
}

void CMainDlg::UpdateData(bool saveAndValidate)
{
  CMainSettings& inputs = m_logic.m_inputs;
  if (saveAndValidate) {
    // Each binding writes its edit's text into its member through a pointer to member.
    for (const EditBinding& edit : m_edits)
      inputs.*edit.member = edit.text->Take();
    // With neither button checked (a stored choice other than 0 or 1) the choice stays.
    if (m_ui->radioPmid->isChecked())
      inputs.m_nImportFormat = 0;
    else if (m_ui->radioFile->isChecked())
      inputs.m_nImportFormat = 1;
    return;
  }
  for (const EditBinding& edit : m_edits)
    edit.text->Show(inputs.*edit.member);
  // A stored choice other than 0 or 1 maps to -1, so both buttons end up unchecked.
  const int radio = EnablingFor(inputs.m_nImportFormat).checkedRadio;
  // Exclusive buttons cannot be cleared one by one.
  m_ui->radioPmid->setAutoExclusive(false);
  m_ui->radioFile->setAutoExclusive(false);
  m_ui->radioPmid->setChecked(radio == 0);
  m_ui->radioFile->setChecked(radio == 1);
  m_ui->radioPmid->setAutoExclusive(true);
  m_ui->radioFile->setAutoExclusive(true);
}

void CMainDlg::EnablePmidControls(bool enable)
{
  // Controls are found by their "controlId" property, and an ID with no matching widget is
  // skipped.
  for (const int id : {IDC_PUBMED_ID, IDC_SEARCH_ARTICLE, IDC_PUBMED_PAGE})
    if (QWidget* control = Control(id))
      control->setEnabled(enable);
}

void CMainDlg::EnableFileControls(bool enable)
{
  for (const int id : {IDC_IMPORT_FILE, IDC_BROWSE_MEDLINE})
    if (QWidget* control = Control(id))
      control->setEnabled(enable);
}

int CMainDlg::RunSettingsDialog(const CImportSchema& schema, const CServiceIdentity& identity,
                                CImportSchema& edited, CServiceIdentity& editedIdentity)
{
  const CFocusKeeper focus;
  CSettingsDlg dialog(this, schema, m_services.messages, identity);
  const int result = dialog.DoModal();
  // The results are copied only on IDYES, so `edited` and `editedIdentity` keep their passed-in
  // values otherwise.
  if (result == IDYES) {
    edited = dialog.Result();
    editedIdentity = dialog.IdentityResult();
  }
  return result;
}

int CMainDlg::RunSearchDialog(const CImportSchema& schema, std::string& pubMedId)
{
  const CFocusKeeper focus;
  CSearchDlg dialog(this, schema, m_services);
  const int result = dialog.DoModal();
  // `pubMedId` receives the dialog's PMID whatever the result; the logic uses it only on IDYES and
  // when it is not empty.
  pubMedId = dialog.m_strPubMedID;
  return result;
}

bool CMainDlg::Confirm(CArticleRecord& record)
{
  const CFocusKeeper focus;
  // Each call builds a fresh preview on the services' message box; Confirm holds a CFocusKeeper
  // during the preview, while Review does not.
  CDialogRecordPreview preview(this, m_services.messages);
  return preview.Confirm(record);
}

IRecordPreview::Answer CMainDlg::Review(CArticleRecord& record, std::size_t number,
                                        std::size_t count)
{
  CDialogRecordPreview preview(this, m_services.messages);
  return preview.Review(record, number, count);
}
