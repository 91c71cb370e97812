#pragma once

#include "core/ConversionRun.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
#include "settings/ImportSchema.h"
#include "settings/MainSettings.h"
#include "settings/ServiceIdentity.h"

#include <string>

struct CServices;

// Which controls the source choice enables, and which radio button shows it.
struct SourceEnabling {
  bool pmidControls;  // PMID edit, search button, PubMed-page button
  bool fileControls;  // Medline path edit and its "..." button
  int checkedRadio;   // 0 "PMID:", 1 "Datei:", -1 none
};
SourceEnabling EnablingFor(int importFormat);

enum class BrowseKind { Target, Template, Medline };

// The file chooser's filter, default extension, initial name, create prompt,
// title and folder for one of the three "..." buttons: it opens in the folder
// of `currentPath`, the field's path, and for a template without one in
// `templatesDir`, the installed templates folder.
FileChooserRequest BrowseRequest(BrowseKind kind, const std::string& currentPath,
                                 const std::string& templatesDir);

// bibtex.sty in `templatesDir`, or empty when it is not there.
std::string DefaultTemplateIn(const std::string& templatesDir);

// What the main window needs from its widgets: moving values between the
// controls and the members, enabling controls and running the other dialogs
// (the preview through IRecordPreview::Confirm).
class IMainView : public IRecordPreview {
public:
  ~IMainView() override = default;
  // true: controls into members; false: members into controls.
  virtual void UpdateData(bool saveAndValidate) = 0;
  virtual void EnablePmidControls(bool enable) = 0;
  virtual void EnableFileControls(bool enable) = 0;
  // Runs the settings dialog on copies of `schema` and `identity`; on IDYES
  // `edited` and `editedIdentity` hold its result.
  virtual int RunSettingsDialog(const CImportSchema& schema, const CServiceIdentity& identity,
                                CImportSchema& edited, CServiceIdentity& editedIdentity) = 0;
  // Runs the search dialog on a copy of `schema`; on IDYES `pubMedId` holds the chosen PMID.
  virtual int RunSearchDialog(const CImportSchema& schema, std::string& pubMedId) = 0;
};

// The main window's values and commands, free of widgets. Its message boxes
// are owned by `owner`, the main window.
class CMainWindowLogic {
public:
  CMainWindowLogic(IMainView& view, CServices& services, const IOwnerWindow* owner);

  // Defaults, then the stored settings, into the members and the controls;
  // the HTTP client introduces the program as the stored settings say. With
  // no template chosen yet, "Format:" offers the installed bibtex.sty.
  void OnInitDialog();

  void OnSourcePmid();
  void OnSourceFile();
  void OnBrowse(BrowseKind kind);
  void OnOpenPubMedPage();
  void OnSettings();
  void OnSearchArticle();
  // "Programm -> Vorlage prüfen...": checks the template file of the
  // "Format:" field as lexoria-cli check-template does and shows the
  // findings, or "Keine Probleme gefunden.".
  void OnCheckTemplate();
  // The convert command; the window stays open.
  void OnOK();

  CMainSettings m_inputs;       // the five inputs: paths, PMID, source choice
  CImportSchema m_schema;       // the schema in force
  CServiceIdentity m_identity;  // e-mail address and API key sent to the service
  CConversionRun m_run;         // the record and working texts of the last conversion

private:
  void ApplyEnabling();

  IMainView& m_view;
  CServices& m_services;
  COwnedMessageBox m_messages;
  CFileEntrySink m_sink;
};
