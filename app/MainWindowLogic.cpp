/*
 * Holds the main window's commands apart from its widgets. Each handler first moves the controls
 * into `m_inputs` through the view's UpdateData(true), then acts through the services, and writes
 * the members back with UpdateData(false). OnInitDialog loads the schema, inputs and identity from
 * the store, and the settings dialog is what saves the schema and identity back. The three "..."
 * buttons share one table that gives each chooser its filter, title, extension and the
 * CMainSettings field it reads and fills. OnOK hands the inputs, schema and services to the
 * conversion run, with the view serving as the preview.
 */
#include "app/MainWindowLogic.h"

#include "app/MainWindowControls.h"

#include "core/TemplateCheck.h"
#include "record/FormatString.h"
#include "platform/Browser.h"
#include "platform/FileChooser.h"
#include "platform/HttpClient.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <filesystem>

// Format 0 enables the PMID controls and any other value enables the file controls, but only 0 and
// 1 choose a radio button: for example, 2 gives {false, true, -1}.
SourceEnabling EnablingFor(int importFormat)
{
  const bool online = importFormat == 0;
  const int radio = importFormat == 0 || importFormat == 1 ? importFormat : -1;
  return {online, !online, radio};
}

namespace {

// One row per "..." button; `member` is the CMainSettings path that supplies the starting folder
// and receives the chosen file.
struct BrowseSet {
  BrowseKind kind;
  unsigned filterId;
  unsigned titleId;  // the "..." button's tool tip, which says what is chosen
  const char* extension;
  const char* initialName;
  bool createPrompt;  // only a target file may be new
  std::string CMainSettings::*member;
};

constexpr BrowseSet kBrowseSets[] = {
    {BrowseKind::Target, IDS_FILTER_TARGET, IDC_BROWSE_TARGET, "bib", "*.bib", true,
     &CMainSettings::m_strExportFile},
    {BrowseKind::Template, IDS_FILTER_TEMPLATE, IDC_BROWSE_TEMPLATE, "sty", "*.sty", false,
     &CMainSettings::m_strTemplateFile},
    {BrowseKind::Medline, IDS_FILTER_MEDLINE, IDC_BROWSE_MEDLINE, "txt", "*.txt", false,
     &CMainSettings::m_strImportFile},
};

// The table lists all three BrowseKind values, so the fallback to the first row matters only for a
// value outside them.
const BrowseSet& SetFor(BrowseKind kind)
{
  for (const BrowseSet& set : kBrowseSets)
    if (set.kind == kind)
      return set;
  return kBrowseSets[0];
}

}  // namespace

// The folder of `path` when that folder exists, else empty.
static std::string ExistingFolderOf(const std::string& path)
{
  if (path.empty())
    return {};
  // The error_code overload makes a missing or unreadable folder count as "no folder" instead of
  // throwing. A bare name such as "refs.bib" has an empty parent, so it also gives an empty
  // result.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return !folder.empty() && std::filesystem::is_directory(folder, error) ? folder.string()
                                                                         : std::string();
}

FileChooserRequest BrowseRequest(BrowseKind kind, const std::string& currentPath,
                                 const std::string& templatesDir)
{
  const BrowseSet& set = SetFor(kind);
  FileChooserRequest request;
  request.filter = LoadResString(set.filterId);
  request.defaultExtension = set.extension;
  request.initialName = set.initialName;
  request.createPrompt = set.createPrompt;
  request.title = LoadResString(set.titleId);
  // The button's tool tip becomes the title without its trailing dots: a 12-character "Open
  // file..." becomes the 9-character "Open file". The size check keeps a tip that is only "..."
  // from becoming empty.
  if (request.title.size() > 3 && request.title.ends_with("..."))
    request.title.resize(request.title.size() - 3);
  request.initialFolder = ExistingFolderOf(currentPath);
  std::error_code error;
  // Only the template chooser falls back to the installed templates folder, and only when the
  // field's own folder gave nothing.
  if (request.initialFolder.empty() && kind == BrowseKind::Template && !templatesDir.empty() &&
      std::filesystem::is_directory(templatesDir, error))
    request.initialFolder = templatesDir;
  return request;
}

std::string DefaultTemplateIn(const std::string& templatesDir)
{
  // With no templates folder no path is built, so "/bibtex.sty" at the root is never tried.
  if (templatesDir.empty())
    return {};
  const std::string path = templatesDir + "/bibtex.sty";
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

// `m_messages` ties the services' message box to `owner`, so the boxes of these commands belong to
// the main window.
CMainWindowLogic::CMainWindowLogic(IMainView& view, CServices& services, const IOwnerWindow* owner)
    : m_view(view), m_services(services), m_messages(services.messages, owner),
      m_sink(services.appender)
{
}

void CMainWindowLogic::OnInitDialog()
{
  // The defaults are set before Load, so whatever the store provides replaces them.
  m_schema.SetDefaults();
  m_schema.Load(m_services.store);
  m_inputs.Load(m_services.store);
  if (m_inputs.m_strTemplateFile.empty())
    m_inputs.m_strTemplateFile = DefaultTemplateIn(m_services.templatesDir);
  m_identity.Load(m_services.store);
  // The HTTP client gets the stored identity's etiquette here, before any command can send a
  // request.
  m_services.http.SetEtiquette(m_identity.Etiquette());
  // This comes after every member is loaded, including the default template, so the controls show
  // the final values; ApplyEnabling then follows the stored source choice.
  m_view.UpdateData(false);
  ApplyEnabling();
}

void CMainWindowLogic::ApplyEnabling()
{
  const SourceEnabling enabling = EnablingFor(m_inputs.m_nImportFormat);
  m_view.EnablePmidControls(enabling.pmidControls);
  m_view.EnableFileControls(enabling.fileControls);
}

void CMainWindowLogic::OnSourcePmid()
{
  // Clicking a radio button only switches the enabling; `m_nImportFormat` changes when a later
  // UpdateData(true) reads which button is checked.
  m_view.EnablePmidControls(true);
  m_view.EnableFileControls(false);
}

void CMainWindowLogic::OnSourceFile()
{
  m_view.EnablePmidControls(false);
  m_view.EnableFileControls(true);
}

void CMainWindowLogic::OnBrowse(BrowseKind kind)
{
  // Taking the controls first keeps what was typed into the other fields.
  m_view.UpdateData(true);
  std::string path;
  const FileChooserRequest request =
      BrowseRequest(kind, m_inputs.*SetFor(kind).member, m_services.templatesDir);
  // On cancel `path` stays unused and the field keeps its value; UpdateData(false) rewrites the
  // controls in either case.
  if (m_services.files.ChooseFile(request, path))
    m_inputs.*SetFor(kind).member = path;
  m_view.UpdateData(false);
}

void CMainWindowLogic::OnOpenPubMedPage()
{
  m_view.UpdateData(true);
  // The PMID is only checked for being non-empty; its text goes into the schema's command URL
  // through FormatOneString, and the browser opens the result.
  if (m_inputs.m_strPubMedID.empty()) {
    ShowError(m_messages, LoadResString(IDS_REQUIRED_FIELDS));
    return;
  }
  m_services.browser.Open(FormatOneString(m_schema.m_strCommandURL, m_inputs.m_strPubMedID));
}

void CMainWindowLogic::OnSettings()
{
  // Taken first, so that what is typed in the window and the checked source
  // survive the refresh below.
  m_view.UpdateData(true);
  CImportSchema edited;
  CServiceIdentity editedIdentity;
  // The dialog edits copies, so nothing changes unless it answers IDYES; then the schema and
  // identity are both saved, and the HTTP client gets the new etiquette.
  if (m_view.RunSettingsDialog(m_schema, m_identity, edited, editedIdentity) == IDYES) {
    m_schema = edited;
    m_schema.Save(m_services.store);
    m_identity = editedIdentity;
    m_identity.Save(m_services.store);
    m_services.http.SetEtiquette(m_identity.Etiquette());
  }
  m_view.UpdateData(false);
}

void CMainWindowLogic::OnSearchArticle()
{
  m_view.UpdateData(true);
  std::string chosen;
  // Leaving the search without a chosen hit keeps the PMID, whatever the answer.
  if (m_view.RunSearchDialog(m_schema, chosen) == IDYES && !chosen.empty())
    m_inputs.m_strPubMedID = chosen;
  m_view.UpdateData(false);
}

void CMainWindowLogic::OnCheckTemplate()
{
  m_view.UpdateData(true);
  std::string report;
  // What keeps the check from running has been shown by the check itself.
  const TemplateCheckOutcome outcome =
      RunTemplateCheck(m_inputs.m_strTemplateFile, std::nullopt, m_messages, report);
  // Only these two outcomes come with a report to show.
  if (outcome == TemplateCheckOutcome::Clean || outcome == TemplateCheckOutcome::Findings)
    ShowInformation(m_messages, report);
}

void CMainWindowLogic::OnOK()
{
  m_view.UpdateData(true);
  // Every box of the run, the fetch failure's included, belongs to this window.
  CConversionServices services{m_messages,      m_messages,       m_services.http, m_services.wait,
                               m_services.busy, m_services.store, m_view,          m_sink};
  // `m_view` is the preview here as well, so the run's Confirm and Review calls come back into the
  // main dialog.
  m_run.Run(m_inputs, m_schema, services);
}
