/*
 * Tests CMainWindowLogic against a fake view that records each call it gets and holds the window's
 * controls as one CMainSettings, and against CFakeServices, whose store, HTTP client, file
 * chooser, browser, appender and message boxes record what the logic did. The tests cover start-up
 * from defaults or stored values, the source radios, the browse requests, the PubMed page URL, the
 * settings and search commands for each dialog answer, conversion and the template check. Most
 * check both the order of view calls and which keys were written.
 */
#include "app/MainWindowLogic.h"

#include "record/ArticleRecord.h"
#include "platform/ProgramPaths.h"
#include "platform/StringTable.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

namespace {

// Controls held as plain values; every call is recorded in order.
class CFakeMainView : public IMainView {
public:
  void UpdateData(bool saveAndValidate) override
  {
    // "take" copies the typed controls into the logic's m_inputs and "show" copies them back, so a
    // test types into m_controls and reads there what the logic shows; m_logic must be set first.
    m_calls.push_back(saveAndValidate ? "take" : "show");
    if (saveAndValidate)
      m_logic->m_inputs = m_controls;
    else
      m_controls = m_logic->m_inputs;
  }
  void EnablePmidControls(bool enable) override
  {
    m_calls.push_back(enable ? "pmid on" : "pmid off");
  }
  void EnableFileControls(bool enable) override
  {
    m_calls.push_back(enable ? "file on" : "file off");
  }
  // Records what the logic hands in and returns the canned edits with m_dialogAnswer for any
  // answer, so only the logic decides what is kept.
  int RunSettingsDialog(const CImportSchema& schema, const CServiceIdentity& identity,
                        CImportSchema& edited, CServiceIdentity& editedIdentity) override
  {
    m_calls.push_back("settings");
    m_schemaShown = schema;
    m_identityShown = identity;
    edited = m_settingsResult;
    editedIdentity = m_identityResult;
    return m_dialogAnswer;
  }
  // The chosen PMID is handed back even for No or Cancel, so the tests show that the logic ignores
  // it then.
  int RunSearchDialog(const CImportSchema& schema, std::string& pubMedId) override
  {
    m_calls.push_back("search");
    m_schemaShown = schema;
    pubMedId = m_searchChoice;
    return m_dialogAnswer;
  }
  bool Confirm(CArticleRecord& record) override
  {
    m_calls.push_back("preview");
    // Copies the record before editing its title, so m_previewed holds what the logic built while
    // the edited title shows whether the logic goes on with the confirmed record.
    m_previewed = record;
    record.m_strTitle = "Edited title";
    return m_confirm;
  }

  CMainWindowLogic* m_logic = nullptr;
  CMainSettings m_controls;
  std::vector<std::string> m_calls;
  CImportSchema m_schemaShown;
  CImportSchema m_settingsResult;
  CServiceIdentity m_identityShown;
  CServiceIdentity m_identityResult;
  // Cancel unless a test sets another answer.
  int m_dialogAnswer = IDCANCEL;
  std::string m_searchChoice = "999";
  CArticleRecord m_previewed;
  bool m_confirm = true;
};

const IOwnerWindow kWindow;  // stands for the main window that owns the boxes

class MainWindowLogicTest : public ::testing::Test {
protected:
  // Links the view to the logic before any call can reach UpdateData.
  MainWindowLogicTest() { m_view.m_logic = &m_logic; }

  // Starts the window, then forgets the start-up calls.
  void Start()
  {
    m_logic.OnInitDialog();
    // Each test then sees only the calls its own command makes.
    m_view.m_calls.clear();
  }

  CFakeServices m_fakes;
  CFakeMainView m_view;
  // Declared after the fakes and the view, so the logic is built with references to objects
  // already constructed.
  CMainWindowLogic m_logic{m_view, m_fakes.services, &kWindow};
};

using Calls = std::vector<std::string>;

TEST(SourceEnablingTest, EachChoiceEnablesItsControlsAndChecksItsRadio)
{
  struct Case {
    int format;
    bool pmid;
    bool file;
    int radio;
  };
  const Case cases[] = {
      {0, true, false, 0}, {1, false, true, 1}, {5, false, true, -1}, {-1, false, true, -1}};
  for (const Case& c : cases) {
    const SourceEnabling enabling = EnablingFor(c.format);
    EXPECT_EQ(enabling.pmidControls, c.pmid) << c.format;
    EXPECT_EQ(enabling.fileControls, c.file) << c.format;
    EXPECT_EQ(enabling.checkedRadio, c.radio) << c.format;
  }
}

TEST_F(MainWindowLogicTest, FirstStartShowsDefaultsAndEnablesThePmidControls)
{
  m_logic.OnInitDialog();

  // One show of the inputs, then the enabling for format 0.
  EXPECT_EQ(m_view.m_calls, (Calls{"show", "pmid on", "file off"}));
  EXPECT_EQ(m_view.m_controls.m_nImportFormat, 0);
  EXPECT_EQ(m_view.m_controls.m_strPubMedID, "");
  EXPECT_EQ(m_view.m_controls.m_strExportFile, "");
  EXPECT_EQ(m_view.m_controls.m_strTemplateFile, "") << "no templates installed";
  EXPECT_EQ(m_logic.m_schema.m_strStartJournal, "<Item Name=\"Source\" Type=\"String\">");
  EXPECT_EQ(m_logic.m_schema.m_strEndJournal, "</Item>");
  EXPECT_EQ(m_logic.m_schema.m_strCommandURL, LoadResString(IDS_DEFAULT_COMMAND_URL));
  // Start-up reads the store but writes nothing.
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
}

TEST_F(MainWindowLogicTest, StoredValuesReplaceTheDefaultsAndTheStoredChoiceSetsTheEnabling)
{
  struct Case {
    int stored;
    Calls calls;
  };
  // A stored 5 stays 5 in the control while enabling falls to the file controls.
  const Case cases[] = {{1, {"show", "pmid off", "file on"}}, {5, {"show", "pmid off", "file on"}}};
  for (const Case& c : cases) {
    CFakeServices fakes;
    fakes.store.WriteProfileInt("Settings", "ImportFormat", c.stored);
    fakes.store.WriteProfileString("Settings", "PubMedID", "12345");
    // EndTitle is stored empty and kept empty; EndAuthor is absent and takes its default.
    fakes.store.WriteProfileString("Schema", "EndTitle", "");
    CFakeMainView view;
    CMainWindowLogic logic(view, fakes.services, &kWindow);
    view.m_logic = &logic;

    logic.OnInitDialog();

    EXPECT_EQ(view.m_calls, c.calls) << c.stored;
    EXPECT_EQ(view.m_controls.m_nImportFormat, c.stored);
    EXPECT_EQ(view.m_controls.m_strPubMedID, "12345");
    EXPECT_EQ(logic.m_schema.m_strEndTitle, "") << "a stored empty value is kept";
    EXPECT_EQ(logic.m_schema.m_strEndAuthor, "</Item>");
  }
}

TEST_F(MainWindowLogicTest, StartIntroducesTheProgramToTheServiceAsStored)
{
  m_fakes.store.WriteProfileString("Settings", "Email", "lab@example.org");
  // With a key stored, the etiquette carries all three parameters and the shorter spacing.
  m_fakes.store.WriteProfileString("Settings", "ApiKey", "k1");

  m_logic.OnInitDialog();

  const RequestEtiquette& etiquette = m_fakes.http.m_etiquette;
  EXPECT_EQ(etiquette.parameters,
            (std::vector<std::pair<std::string, std::string>>{
                {"tool", "lexoria"}, {"email", "lab@example.org"}, {"api_key", "k1"}}));
  EXPECT_EQ(etiquette.minInterval, std::chrono::milliseconds(100));
}

TEST_F(MainWindowLogicTest, RadioClicksOnlyEnableAndNeverStoreTheChoice)
{
  Start();
  m_logic.OnSourceFile();
  m_logic.OnSourcePmid();

  // Each radio gives two enable calls and neither takes nor shows the inputs.
  EXPECT_EQ(m_view.m_calls, (Calls{"pmid off", "file on", "pmid on", "file off"}));
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
}

// With no template chosen yet, "Format:" offers the installed bibtex.sty.
TEST_F(MainWindowLogicTest, FirstStartPresetsTheInstalledBibTeXTemplate)
{
  CTempDir installed;
  // The smallest file with both template markers.
  std::ofstream(installed.File("bibtex.sty")) << "<BeginTemplate>\n<EndTemplate>\n";
  CTempDir empty;
  const struct {
    const char* name;
    std::string templatesDir;
    const char* stored;  // null: nothing stored
    std::string shown;
  } cases[] = {
      {"installed", installed.Path().string(), nullptr, installed.File("bibtex.sty")},
      {"stored empty", installed.Path().string(), "", installed.File("bibtex.sty")},
      {"stored wins", installed.Path().string(), "/my/own.sty", "/my/own.sty"},
      {"not installed", empty.Path().string(), nullptr, ""},
      {"no folder", "/no/such/folder", nullptr, ""},
  };
  for (const auto& c : cases) {
    CFakeServices fakes;
    fakes.services.templatesDir = c.templatesDir;
    if (c.stored != nullptr)
      fakes.store.WriteProfileString("Settings", "TemplateFile", c.stored);
    // Counted after seeding, so only the logic's own writes are compared.
    const std::size_t writes = fakes.store.m_writes.size();
    CFakeMainView view;
    CMainWindowLogic logic(view, fakes.services, &kWindow);
    view.m_logic = &logic;

    logic.OnInitDialog();

    EXPECT_EQ(view.m_controls.m_strTemplateFile, c.shown) << c.name;
    EXPECT_EQ(fakes.store.m_writes.size(), writes) << c.name << ": the preset is not stored";
  }
}

// The program finds its templates beside itself, as its string table.
TEST(InstalledTemplatesTest, TheBuildTreeHasBibTeXWhereTheProgramLooks)
{
  EXPECT_EQ(DefaultTemplateIn(InstalledTemplatesDir()), InstalledTemplatesDir() + "/bibtex.sty");
}

// The chooser is titled by what it chooses and opens where the field's file
// is; for a template without one, among the shipped templates.
TEST(BrowseFolderTest, OpensInTheFieldsFolderElseTheShippedTemplates)
{
  // The temp folder's parent, a folder that surely exists.
  const std::string here =
      std::filesystem::path(testing::TempDir()).lexically_normal().parent_path().string();
  const std::string kTemplates = LEXORIA_SOURCE_DIR "/templates";
  const struct {
    BrowseKind kind;
    std::string current;
    std::string templatesDir;
    std::string folder;
    std::string title;
  } cases[] = {
      {BrowseKind::Template, "", kTemplates, kTemplates, "Vorlage wählen"},
      {BrowseKind::Template, "/no/such/folder/x.sty", kTemplates, kTemplates, "Vorlage wählen"},
      {BrowseKind::Template, "", "", "", "Vorlage wählen"},
      {BrowseKind::Template, "", "/no/such/folder", "", "Vorlage wählen"},
      {BrowseKind::Template, here + "/x.sty", kTemplates, here, "Vorlage wählen"},
      {BrowseKind::Target, "", kTemplates, "", "Bibliothek-Datei wählen"},
      {BrowseKind::Target, here + "/lit.bib", kTemplates, here, "Bibliothek-Datei wählen"},
      {BrowseKind::Medline, here + "/m.txt", kTemplates, here, "Medline-Datei wählen"},
  };
  for (const auto& c : cases) {
    const FileChooserRequest request = BrowseRequest(c.kind, c.current, c.templatesDir);
    EXPECT_EQ(std::filesystem::path(request.initialFolder).lexically_normal(),
              std::filesystem::path(c.folder).lexically_normal())
        << c.current;
    EXPECT_EQ(request.title, c.title) << c.current;
  }
}

struct BrowseCase {
  const char* name;
  BrowseKind kind;
  std::string filter;
  std::string extension;
  std::string initialName;
  bool createPrompt;
  std::string CMainSettings::*member;
};

class BrowseTest : public MainWindowLogicTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTest, AsksWithTheKindsFilterAndExtension)
{
  const BrowseCase& c = GetParam();
  // Empty path and folder, so only the kind decides filter, extension, name and prompt.
  const FileChooserRequest request = BrowseRequest(c.kind, {}, {});
  EXPECT_EQ(request.filter, c.filter);
  EXPECT_EQ(request.defaultExtension, c.extension);
  EXPECT_EQ(request.initialName, c.initialName);
  EXPECT_EQ(request.createPrompt, c.createPrompt);
}

TEST_P(BrowseTest, CancellingKeepsEveryTypedField)
{
  const BrowseCase& c = GetParam();
  Start();
  // In member order: export file, import file, template file, PMID, import format.
  m_view.m_controls = {"typed.bib", "typed.txt", "typed.sty", "4711", 1};

  m_logic.OnBrowse(c.kind);

  // Take before asking and show after, so the typed fields pass through the logic's inputs
  // unchanged.
  EXPECT_EQ(m_view.m_calls, (Calls{"take", "show"}));
  EXPECT_EQ(m_view.m_controls.m_strExportFile, "typed.bib");
  EXPECT_EQ(m_view.m_controls.m_strImportFile, "typed.txt");
  EXPECT_EQ(m_view.m_controls.m_strTemplateFile, "typed.sty");
  EXPECT_EQ(m_view.m_controls.m_strPubMedID, "4711");
  EXPECT_EQ(m_view.m_controls.m_nImportFormat, 1);
  ASSERT_EQ(m_fakes.files.m_requests.size(), 1u);
  EXPECT_EQ(m_fakes.files.m_requests[0].filter, c.filter);
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
}

TEST_P(BrowseTest, AChosenPathFillsOnlyItsOwnField)
{
  const BrowseCase& c = GetParam();
  Start();
  m_view.m_controls = {"typed.bib", "typed.txt", "typed.sty", "4711", 0};
  // A path with a space, taken over as it stands.
  m_fakes.files.m_answer = "/home/u/chosen file.x";

  m_logic.OnBrowse(c.kind);

  CMainSettings expected = {"typed.bib", "typed.txt", "typed.sty", "4711", 0};
  // The member pointer of the case marks the one field expected to change.
  expected.*c.member = "/home/u/chosen file.x";
  EXPECT_EQ(m_view.m_controls.m_strExportFile, expected.m_strExportFile);
  EXPECT_EQ(m_view.m_controls.m_strImportFile, expected.m_strImportFile);
  EXPECT_EQ(m_view.m_controls.m_strTemplateFile, expected.m_strTemplateFile);
  EXPECT_EQ(m_view.m_controls.m_strPubMedID, "4711");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrowseTest,
    ::testing::Values(
        BrowseCase{"Target", BrowseKind::Target,
                   "BibTeX-Dateien (*.bib)|*.bib|HTML-Dateien (*.htm; *.html)|*.htm;*.html|"
                   "Text-Dateien (*.txt)|*.txt|kommaseparierte Text-Dateien (*.csv)|*.csv|"
                   "RTF-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*||",
                   "bib", "*.bib", true, &CMainSettings::m_strExportFile},
        BrowseCase{"Template", BrowseKind::Template,
                   "Lexoria-Templates (*.sty)|*.sty|Alle Dateien (*.*)|*.*||", "sty", "*.sty",
                   false, &CMainSettings::m_strTemplateFile},
        BrowseCase{"Medline", BrowseKind::Medline,
                   "Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||", "txt", "*.txt", false,
                   &CMainSettings::m_strImportFile}),
    [](const ::testing::TestParamInfo<BrowseCase>& row) { return std::string(row.param.name); });

TEST_F(MainWindowLogicTest, PubMedPageTakesTheTypedPmidIntoTheUrlTemplate)
{
  struct Case {
    std::string urlTemplate;
    std::string pmid;
    std::string url;
  };
  // %s takes the typed PMID verbatim, unchecked; %% gives a single %; a template without %s
  // ignores the PMID.
  const Case cases[] = {
      {"https://pubmed.example/?list_uids=%s", "12345", "https://pubmed.example/?list_uids=12345"},
      {"https://pubmed.example/?list_uids=%s", "not a number",
       "https://pubmed.example/?list_uids=not a number"},
      {"https://pubmed.example/%%20/%s", "7", "https://pubmed.example/%20/7"},
      {"https://pubmed.example/fixed", "7", "https://pubmed.example/fixed"},
  };
  Start();
  for (const Case& c : cases) {
    m_logic.m_schema.m_strCommandURL = c.urlTemplate;
    m_view.m_controls.m_strPubMedID = c.pmid;
    // Cleared per case, so each case sees only its own URL.
    m_fakes.browser.m_opened.clear();

    m_logic.OnOpenPubMedPage();

    EXPECT_EQ(m_fakes.browser.m_opened, std::vector<std::string>{c.url});
  }
  EXPECT_TRUE(m_fakes.messages.m_shown.empty());
}

TEST_F(MainWindowLogicTest, PubMedPageWithoutPmidShowsTheRequiredFieldsError)
{
  Start();
  // A stale input beside an empty control shows that the command takes the controls first.
  m_logic.m_inputs.m_strPubMedID = "stale";
  m_view.m_controls.m_strPubMedID = "";

  m_logic.OnOpenPubMedPage();

  EXPECT_TRUE(m_fakes.browser.m_opened.empty());
  ASSERT_EQ(m_fakes.messages.m_shown.size(), 1u);
  const MessageBoxRequest& box = m_fakes.messages.m_shown[0];
  EXPECT_EQ(box.text, "Sie haben nicht alle erforderlichen Felder ausgefüllt.");
  EXPECT_EQ(box.title, "Fehler");
  EXPECT_EQ(box.icon, MsgIcon::Error);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(box.owner, &kWindow);
}

// A command that asks the user, run with each answer of the box.
class SettingsCommandTest : public MainWindowLogicTest,
                            public ::testing::WithParamInterface<int> {};
class SearchCommandTest : public MainWindowLogicTest, public ::testing::WithParamInterface<int> {};

std::string AnswerName(const ::testing::TestParamInfo<int>& row)
{
  // Names the test instances by the answer they give.
  return row.param == IDYES ? "Yes" : row.param == IDNO ? "No" : "Cancel";
}

TEST_P(SettingsCommandTest, OnlyYesTakesTheSchemaOverAndWritesIt)
{
  const int answer = GetParam();
  // The stored address must reach the dialog as the identity shown.
  m_fakes.store.WriteProfileString("Settings", "Email", "old@example.org");
  Start();
  // Drops the write that seeded the e-mail address.
  m_fakes.store.m_writes.clear();
  m_logic.m_inputs.m_strPubMedID = "used";
  // The dialog's take copies this typed value into the inputs, and the show after it puts it back.
  m_view.m_controls.m_strPubMedID = "typed but not used";
  m_view.m_settingsResult = m_logic.m_schema;
  m_view.m_settingsResult.m_strStartTitle = "<T>";
  m_view.m_identityResult.m_strEmail = "new@example.org";
  m_view.m_identityResult.m_strApiKey = "k1";
  m_view.m_dialogAnswer = answer;

  m_logic.OnSettings();

  // Take before the dialog and show after it, whatever the answer.
  EXPECT_EQ(m_view.m_calls, (Calls{"take", "settings", "show"}));
  EXPECT_EQ(m_view.m_schemaShown.m_strStartTitle, "<Item Name=\"Title\" Type=\"String\">");
  EXPECT_EQ(m_view.m_identityShown.m_strEmail, "old@example.org");
  EXPECT_EQ(m_view.m_controls.m_strPubMedID, "typed but not used") << "typed input survives";
  if (answer == IDYES) {
    EXPECT_EQ(m_logic.m_schema.m_strStartTitle, "<T>");
    // The 23 schema keys in table order, then the two identity keys in kKeys order.
    const std::vector<std::string> order = {
        "Schema/EndAuthor",    "Schema/EndIssue",      "Schema/EndJournal",  "Schema/EndLanguage",
        "Schema/EndNote",      "Schema/EndPages",      "Schema/EndTitle",    "Schema/EndURL",
        "Schema/EndVolume",    "Schema/EndYear",       "Schema/StartAuthor", "Schema/StartIssue",
        "Schema/StartJournal", "Schema/StartLanguage", "Schema/StartNote",   "Schema/StartPages",
        "Schema/StartTitle",   "Schema/StartURL",      "Schema/StartVolume", "Schema/StartYear",
        "Schema/Command",      "Schema/CommandSearch", "Schema/CommandURL",  "Settings/Email",
        "Settings/ApiKey"};
    EXPECT_EQ(m_fakes.store.m_writes, order);
    EXPECT_EQ(m_fakes.store.GetProfileString("Schema", "StartTitle", "absent"), "<T>");
    EXPECT_EQ(m_fakes.store.GetProfileString("Settings", "ApiKey", "absent"), "k1");
    // A saved key changes the spacing of the next request: 100 ms.
    EXPECT_EQ(m_fakes.http.m_etiquette.minInterval, std::chrono::milliseconds(100))
        << "the key takes effect at once";
  } else {
    EXPECT_EQ(m_logic.m_schema.m_strStartTitle, "<Item Name=\"Title\" Type=\"String\">");
    EXPECT_TRUE(m_fakes.store.m_writes.empty());
    // No or Cancel stores nothing, so without a key the spacing stays 334 ms.
    EXPECT_EQ(m_fakes.http.m_etiquette.minInterval, std::chrono::milliseconds(334));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsCommandTest, ::testing::Values(IDYES, IDNO, IDCANCEL),
                         AnswerName);

TEST_P(SearchCommandTest, TakesThePmidOverOnlyOnYesAndKeepsTheTypedFields)
{
  const int answer = GetParam();
  Start();
  // Import file empty, PMID 111, format 0.
  m_view.m_controls = {"typed.bib", "", "typed.sty", "111", 0};
  m_view.m_dialogAnswer = answer;

  m_logic.OnSearchArticle();

  EXPECT_EQ(m_view.m_calls, (Calls{"take", "search", "show"}));
  // Only Yes takes the fake's "999" over.
  EXPECT_EQ(m_view.m_controls.m_strPubMedID, answer == IDYES ? "999" : "111");
  EXPECT_EQ(m_view.m_controls.m_strTemplateFile, "typed.sty");
  EXPECT_EQ(m_view.m_controls.m_nImportFormat, 0);
  EXPECT_TRUE(m_fakes.store.m_writes.empty());
}

TEST_P(SearchCommandTest, LeftWithoutAChosenHitKeepsThePmid)
{
  Start();
  m_view.m_controls.m_strPubMedID = "111";
  // An empty choice, even under Yes, leaves the typed PMID.
  m_view.m_searchChoice = "";
  m_view.m_dialogAnswer = GetParam();

  m_logic.OnSearchArticle();

  EXPECT_EQ(m_view.m_controls.m_strPubMedID, "111");
}

INSTANTIATE_TEST_SUITE_P(Answers, SearchCommandTest, ::testing::Values(IDYES, IDNO, IDCANCEL),
                         AnswerName);

TEST_F(MainWindowLogicTest, ConvertTakesTheTypedInputsRunsAndStaysReadyForTheNext)
{
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "desk_convert";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A template with a separator and title and author placeholders; "Smith J" comes out as "Smith,
  // J".
  std::ofstream(dir / "entry.sty") << "<BeginSeparator> and <EndSeparator>"
                                      "<BeginTemplate>[###TI###|###AU###]\n<EndTemplate>";
  std::ofstream(dir / "record.txt") << "PMID- 42\nTI  - A title\nAU  - Smith J\n";
  Start();
  m_view.m_controls = {(dir / "out.bib").string(), (dir / "record.txt").string(),
                       (dir / "entry.sty").string(), "", 1};

  m_logic.OnOK();
  // A second run straight after the first must find the logic ready, with no show between.
  m_logic.OnOK();

  EXPECT_EQ(m_view.m_calls, (Calls{"take", "preview", "take", "preview"}));
  EXPECT_EQ(m_view.m_previewed.m_strTitle, "A title");
  // Each run hands its entry to the appender for the typed target.
  ASSERT_EQ(m_fakes.appender.m_calls.size(), 2u);
  for (const CFakeFileAppender::Call& call : m_fakes.appender.m_calls) {
    EXPECT_EQ(call.path, (dir / "out.bib").string());
    // Both entries carry the title changed by the fake's Confirm, so the appended bytes come from
    // the confirmed record.
    EXPECT_EQ(call.bytes, "[Edited title|Smith, J]\n");
  }
  // The inputs of the run are stored.
  EXPECT_EQ(m_fakes.store.GetProfileString("Settings", "ImportFile", ""),
            (dir / "record.txt").string());
  EXPECT_EQ(m_fakes.store.GetProfileInt("Settings", "ImportFormat", -9), 1);
  // One message per run, the first titled "Hinweis".
  ASSERT_EQ(m_fakes.messages.m_shown.size(), 2u);
  EXPECT_EQ(m_fakes.messages.m_shown[0].title, "Hinweis");
  EXPECT_EQ(m_fakes.messages.m_shown[0].owner, &kWindow);
  std::filesystem::remove_all(dir);
}

TEST_F(MainWindowLogicTest, ConvertWithMissingInputsReportsThemAndStillStoresTheInputs)
{
  Start();
  // Target, import file and template are empty; only a PMID is typed.
  m_view.m_controls = {"", "", "", "typed", 0};

  m_logic.OnOK();

  // No preview follows the missing-fields error.
  EXPECT_EQ(m_view.m_calls, Calls{"take"});
  ASSERT_EQ(m_fakes.messages.m_shown.size(), 1u);
  EXPECT_EQ(m_fakes.messages.m_shown[0].text,
            "Sie haben nicht alle erforderlichen Felder ausgefüllt.");
  EXPECT_EQ(m_fakes.messages.m_shown[0].owner, &kWindow);
  // The typed PMID is stored although the run stopped.
  EXPECT_EQ(m_fakes.store.GetProfileString("Settings", "PubMedID", ""), "typed");
}

// The menu's template check runs on the "Format:" field as it stands.
TEST_F(MainWindowLogicTest, TemplateCheckShowsFindingsOrNoProblemsForTheTemplateField)
{
  struct Case {
    std::string file;
    std::string textStart;
  };
  // The shipped template gives no findings; the old one gives a report that starts with its name
  // and format.
  const Case cases[] = {
      {LEXORIA_SOURCE_DIR "/templates/bibtex.sty", "Keine Probleme gefunden."},
      {LEXORIA_TEST_DATA_DIR "/templates/old-bibtex.sty",
       "Vorlage „old-bibtex.sty“, Format BibTeX,"},
  };
  Start();
  for (const Case& c : cases) {
    m_fakes.messages.m_shown.clear();
    m_view.m_controls.m_strTemplateFile = c.file;
    m_logic.OnCheckTemplate();
    ASSERT_EQ(m_fakes.messages.m_shown.size(), 1u) << c.file;
    const MessageBoxRequest& box = m_fakes.messages.m_shown[0];
    EXPECT_EQ(box.text.substr(0, c.textStart.size()), c.textStart);
    EXPECT_EQ(box.title, "Hinweis");
    EXPECT_EQ(box.owner, &kWindow);
  }
  // Each check takes the controls once and never shows them back.
  EXPECT_EQ(m_view.m_calls, (Calls{"take", "take"}));
}

}  // namespace
