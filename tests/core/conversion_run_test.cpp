/*
 * Drives CConversionRun::Run through a fixture whose message box, busy cursor, profile store and
 * preview are all replaced by logging versions, so every visible effect lands in one ordered
 * CRunLog. The table of end cases pins down three things for each outcome: the exact event
 * sequence, which inputs end up stored, and whether out.bib exists. Separate tests check the
 * appended bytes, the cite key the preview is offered, the fate of confirmed and rejected edits,
 * and which record the run keeps after a failure. Each test gets a fresh fixture, whose
 * constructor first registers the server answers and writes the template and Medline files into
 * the test folder.
 */
#include "core/ConversionRun.h"

#include "platform/BusyCursor.h"
#include "platform/MemoryProfileStore.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConversionRunFixture.h"
#include "tests/support/FakeFileAppender.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the address of this object matters: Describe compares request.owner with it and prints
// "main", while a null owner prints "none".
const IOwnerWindow kMainWindowObject;
const IOwnerWindow* const kMainWindow = &kMainWindowObject;

// One template block with six placeholders joined by "|" and ending in a newline, plus " and " as
// the author separator; kSummaryEntry shows that separator between its authors.
constexpr const char* kTemplate =
    "A template for tests.\n"
    "<BeginSeparator> and <EndSeparator>\n"
    "<BeginTemplate>###AU###|###DP###|###TA###|###VI###|###IP###|###PG###\n<EndTemplate>\n";

// The medline fixture and the summary fixture through kTemplate.
constexpr const char* kMedlineEntry = "Fujiwara, T|2015|Public Health|129|5|475-82\n";
constexpr const char* kSummaryEntry =
    "LoPresti, PJ and Hambrick, Jr, GW|1965|Arch Dermatol|92|2|188-91\n";
// The constructor registers a summary for this PMID and a refusal (Fault::Refuse) for
// kRefusedPmid, so the same fixture can produce both FetchFailed and Written.
constexpr const char* kKnownPmid = "11850928";
constexpr const char* kRefusedPmid = "222";

// Replaces every "{dir}" with dir, e.g. "{dir}/none.txt" with dir "/tmp/t" gives
// "/tmp/t/none.txt". The next search starts after the inserted text, so a dir that itself contains
// "{dir}" does not loop.
std::string Expand(std::string text, const std::string& dir)
{
  for (std::size_t at = text.find("{dir}"); at != std::string::npos;
       at = text.find("{dir}", at + dir.size()))
    text.replace(at, 5, dir);
  return text;
}

// The service's answer for the first article of a two-article document.
std::string FirstDocSum(const std::string& document)
{
  // Keeps the text up to and including the first "</DocSum>" and re-closes the root element. The
  // document must contain "</DocSum>" for the cut to land there.
  const std::string end = "</DocSum>";
  return document.substr(0, document.find(end) + end.size()) + "\n</eSummaryResult>\n";
}

// Everything the run does that a user can see, in one ordered log.
struct CRunLog {
  std::vector<std::string> events;
};

// Formats a request as "[owner] title (icon, buttons): text", which is the form used by the
// expected event strings. kIcons and kButtons are indexed by the enum's integer value, so their
// order must follow the declaration order of the icon and button enums.
std::string Describe(const MessageBoxRequest& request)
{
  static const char* const kIcons[] = {"error", "information", "question"};
  static const char* const kButtons[] = {"OK", "Yes/No", "Yes/No/Cancel"};
  const std::string owner = request.owner == kMainWindow ? "main"
                            : request.owner == nullptr   ? "none"
                                                         : "other";
  return "[" + owner + "] " + request.title + " (" + kIcons[static_cast<int>(request.icon)] + ", " +
         kButtons[static_cast<int>(request.buttons)] + "): " + request.text;
}

// Logs each request and then lets CFakeMessageBox supply the answer, so logging never changes what
// the run sees.
class CLoggingMessageBox : public IMessageBox {
public:
  explicit CLoggingMessageBox(CRunLog& log) : m_log(log) {}
  int Show(const MessageBoxRequest& request) override
  {
    m_log.events.push_back(Describe(request));
    return m_fake.Show(request);
  }

private:
  CRunLog& m_log;
  CFakeMessageBox m_fake;
};

class CLoggingBusyCursor : public IBusyCursor {
public:
  explicit CLoggingBusyCursor(CRunLog& log) : m_log(log) {}
  void Begin() override { m_log.events.push_back("busy on"); }
  void End() override { m_log.events.push_back("busy off"); }

private:
  CRunLog& m_log;
};

// Logs "save" once for the writes of one SaveSettings.
class CLoggingStore : public CMemoryProfileStore {
public:
  explicit CLoggingStore(CRunLog& log) : m_log(log) {}
  void WriteProfileString(const std::string& section, const std::string& key,
                          const std::string& value) override
  {
    Log();
    CMemoryProfileStore::WriteProfileString(section, key, value);
  }
  void WriteProfileInt(const std::string& section, const std::string& key, int value) override
  {
    Log();
    CMemoryProfileStore::WriteProfileInt(section, key, value);
  }

private:
  // Adds "save" only when the last event is not already "save". The writes of one SaveSettings
  // therefore collapse into one event, while a save after some other event is logged again.
  void Log()
  {
    if (m_log.events.empty() || m_log.events.back() != "save")
      m_log.events.push_back("save");
  }
  CRunLog& m_log;
};

// Answers from its settings; may edit its copy before answering.
class CScriptedPreview : public IRecordPreview {
public:
  explicit CScriptedPreview(CRunLog& log) : m_log(log) {}
  // Stores a copy before the edit, so m_shown holds the record exactly as the run offered it. The
  // edit goes through the reference, which lets the tests check whether the run keeps it.
  bool Confirm(CArticleRecord& record) override
  {
    m_log.events.push_back("preview");
    m_shown.push_back(record);
    if (!m_editedTitle.empty())
      record.m_strTitle = m_editedTitle;
    return m_confirm;
  }

  // Returned from Confirm; RunEnds sets it from EndCase::confirm before each run.
  bool m_confirm = true;
  // Replaces the title before answering, but only when non-empty.
  std::string m_editedTitle;
  std::vector<CArticleRecord> m_shown;

private:
  CRunLog& m_log;
};

class ConversionRunTest : public ConversionRunFixture {
protected:
  ConversionRunTest()
  {
    // Only the first DocSum is served, so a known-PMID run yields exactly one article: the one
    // kSummaryEntry shows.
    m_server.AddSummary(
        kKnownPmid,
        FirstDocSum(ReadBytes(LEXORIA_TEST_DATA_DIR "/esummary/biopython_esummary1_2004dtd.xml")));
    m_server.SetFault(kRefusedPmid, CFakeEutilsServer::Fault::Refuse);
    WriteBytes(File("good.sty"), kTemplate);
    WriteBytes(
        File("medline.txt"),
        ReadBytes(LEXORIA_TEST_DATA_DIR "/medline/zotero_MEDLINEnbib_case4_pmid25744111.txt"));
  }

  CMainSettings OnlineInputs() const { return Online(kKnownPmid, "good.sty"); }
  CMainSettings MedlineInputs() const { return FromFile("medline.txt", "good.sty"); }

  // Builds the services anew on each call; the owned message box wraps m_messages with kMainWindow
  // as owner, which is why most messages log as "[main]".
  RunOutcome Run(const CMainSettings& inputs)
  {
    CConversionServices services =
        Services(m_ownedMessages, m_messages, m_busy, m_store, m_preview);
    return m_run.Run(inputs, m_schema, services);
  }

  // Reads the "Settings" section of the store and returns "(absent)" for a key that was never
  // written.
  std::string Stored(const std::string& key) const
  {
    const auto found = m_store.m_values.find({"Settings", key});
    return found == m_store.m_values.end() ? "(absent)" : found->second;
  }

  // Members are initialized in declaration order, so m_log must come before everything that holds
  // a reference to it, and m_messages before m_ownedMessages, which wraps it.
  CRunLog m_log;
  CLoggingMessageBox m_messages{m_log};
  COwnedMessageBox m_ownedMessages{m_messages, kMainWindow};
  CLoggingBusyCursor m_busy{m_log};
  CLoggingStore m_store{m_log};
  CScriptedPreview m_preview{m_log};
  CConversionRun m_run;
};

// ---- How a run ends: messages, their order, the wait cursor, the settings ----

struct EndCase {
  std::string name;
  bool online;
  // Applied to the complete inputs of the chosen source, before "{dir}" is expanded.
  void (*adjust)(CMainSettings& inputs);  // changes the complete inputs of the source
  std::vector<std::string> events;        // "{dir}" is the test's folder
  RunOutcome outcome;
  // Only PreviewNotConfirmed sets this to false.
  bool confirm = true;
};

constexpr const char* kRequired =
    "[main] Fehler (error, OK): Sie haben nicht alle erforderlichen Felder ausgefüllt.";
constexpr const char* kFaulty = "[main] Fehler (error, OK): Die Template-Datei ist fehlerhaft.";
constexpr const char* kWritten =
    "[main] Hinweis (information, OK): Der Datensatz wurde erfolgreich nach \"out.bib\" importiert!";

// Missing inputs and an unreadable template end before the busy cursor is shown, and a zero-byte
// template shows no message at all. Template faults, fetch failures and target failures are all
// framed by "busy on" and "busy off". Every row ends in "save" except WriteFails.
const EndCase kEndCases[] = {
    {"MedlineFileMissing",
     false,
     [](CMainSettings& in) { in.m_strImportFile.clear(); },
     {kRequired, "save"},
     RunOutcome::MissingInput},
    {"PmidMissing",
     true,
     [](CMainSettings& in) { in.m_strPubMedID.clear(); },
     {kRequired, "save"},
     RunOutcome::MissingInput},
    {"TargetMissing",
     true,
     [](CMainSettings& in) { in.m_strExportFile.clear(); },
     {kRequired, "save"},
     RunOutcome::MissingInput},
    {"TemplateMissing",
     false,
     [](CMainSettings& in) { in.m_strTemplateFile.clear(); },
     {kRequired, "save"},
     RunOutcome::MissingInput},
    {"AllFourEmpty",
     true,
     [](CMainSettings& in) { in = {}; },
     {kRequired, "save"},
     RunOutcome::MissingInput},
    {"TemplateCannotBeOpened",
     true,
     [](CMainSettings& in) { in.m_strTemplateFile += ".missing"; },
     {"[main] Fehler (error, OK): Fehler beim Öffnen von \"{dir}/good.sty.missing\".", "save"},
     RunOutcome::TemplateUnread},
    {"TemplateOfZeroBytes",
     true,
     [](CMainSettings& in) { in.m_strTemplateFile = "{dir}/empty.sty"; },
     {"save"},
     RunOutcome::TemplateUnread},
    {"TemplateWithoutBlock",
     true,
     [](CMainSettings& in) { in.m_strTemplateFile = "{dir}/noblock.sty"; },
     {"busy on", kFaulty, "busy off", "save"},
     RunOutcome::TemplateFaulty},
    {"TemplateWithEmptyBlock",
     false,
     [](CMainSettings& in) { in.m_strTemplateFile = "{dir}/emptyblock.sty"; },
     {"busy on", kFaulty, "busy off", "save"},
     RunOutcome::TemplateFaulty},
    {"TemplateMarkersInCapitals",
     false,
     [](CMainSettings& in) { in.m_strTemplateFile = "{dir}/capitals.sty"; },
     {"busy on", kFaulty, "busy off", "save"},
     RunOutcome::TemplateFaulty},
    {"TemplateBlockNeverEnds",
     true,
     [](CMainSettings& in) { in.m_strTemplateFile = "{dir}/unended.sty"; },
     {"busy on", kFaulty, "busy off", "save"},
     RunOutcome::TemplateFaulty},
    {"FetchFails",
     true,
     [](CMainSettings& in) { in.m_strPubMedID = kRefusedPmid; },
     {"busy on", "[none] Fehler (error, OK): Verbindung zum PubMed-Server fehlgeschlagen.",
      "busy off", "save"},
     RunOutcome::FetchFailed},
    {"UnknownPmid",
     true,
     [](CMainSettings& in) { in.m_strPubMedID = "99999999"; },
     {"busy on",
      "[main] Fehler (error, OK): Keine Datensätze gefunden, die den Suchkriterien entsprechen.",
      "busy off", "save"},
     RunOutcome::NoRecord},
    {"MedlineCannotBeOpened",
     false,
     [](CMainSettings& in) { in.m_strImportFile = "{dir}/none.txt"; },
     {"busy on", "[main] Fehler (error, OK): Fehler beim Öffnen von \"{dir}/none.txt\".",
      "busy off", "save"},
     RunOutcome::SourceUnread},
    {"MedlineOfZeroBytes",
     false,
     [](CMainSettings& in) { in.m_strImportFile = "{dir}/empty.sty"; },
     {"busy on", "busy off", "save"},
     RunOutcome::SourceUnread},
    {"PreviewNotConfirmed",
     true,
     [](CMainSettings&) {},
     {"busy on", "preview", "busy off", "save"},
     RunOutcome::NotConfirmed,
     false},
    // The target is checked before the record is fetched or read: nothing is
    // edited in vain.
    {"TargetFolderMissing",
     false,
     [](CMainSettings& in) { in.m_strExportFile = "{dir}/no/such/out.bib"; },
     {"busy on", "[main] Fehler (error, OK): Fehler beim Öffnen von \"{dir}/no/such/out.bib\".",
      "busy off", "save"},
     RunOutcome::OpenFailed},
    {"TargetIsAFolder",
     true,
     [](CMainSettings& in) { in.m_strExportFile = "{dir}"; },
     {"busy on", "[main] Fehler (error, OK): Fehler beim Öffnen von \"{dir}\".", "busy off",
      "save"},
     RunOutcome::OpenFailed},
    // The one end that leaves the stored inputs alone.
    {"WriteFails",
     false,
     [](CMainSettings& in) { in.m_strExportFile = "/dev/full"; },
     {"busy on", "preview", "[main] Fehler (error, OK): Fehler beim Schreiben von \"/dev/full\".",
      "busy off"},
     RunOutcome::WriteFailed},
    {"WrittenFromPmid",
     true,
     [](CMainSettings&) {},
     {"busy on", "preview", kWritten, "busy off", "save"},
     RunOutcome::Written},
    {"WrittenFromMedlineWithoutPmid",
     false,
     [](CMainSettings&) {},
     {"busy on", "preview", kWritten, "busy off", "save"},
     RunOutcome::Written},
    // The field that the other source needs is not required.
    {"WrittenFromPmidWithoutMedlineFile",
     true,
     [](CMainSettings& in) { in.m_strImportFile.clear(); },
     {"busy on", "preview", kWritten, "busy off", "save"},
     RunOutcome::Written},
};

class RunEnds : public ConversionRunTest, public testing::WithParamInterface<EndCase> {};

TEST_P(RunEnds, ShowsItsMessagesInOrderAndStoresTheInputs)
{
  const EndCase& row = GetParam();
  const std::string dir = m_dir.Path().string();
  // These files are written for every row; empty.sty also serves as the zero-byte Medline file in
  // MedlineOfZeroBytes.
  WriteBytes(File("empty.sty"), "");
  WriteBytes(File("noblock.sty"), "<BeginSeparator> and <EndSeparator>\n###AU###\n");
  WriteBytes(File("emptyblock.sty"),
             "<BeginSeparator> and <EndSeparator><BeginTemplate><EndTemplate>");
  WriteBytes(File("capitals.sty"), "<BEGINTEMPLATE>###AU###<ENDTEMPLATE>");
  WriteBytes(File("unended.sty"), "<BeginTemplate>###AU###\n");
  CMainSettings inputs = row.online ? OnlineInputs() : MedlineInputs();
  row.adjust(inputs);
  // Only the three path fields are expanded; the PMID is taken as the row leaves it.
  for (std::string* path :
       {&inputs.m_strTemplateFile, &inputs.m_strImportFile, &inputs.m_strExportFile})
    *path = Expand(*path, dir);
  m_preview.m_confirm = row.confirm;

  EXPECT_EQ(Run(inputs), row.outcome);

  std::vector<std::string> expected;
  for (const std::string& event : row.events)
    expected.push_back(Expand(event, dir));
  EXPECT_EQ(m_log.events, expected);
  // Every outcome except WriteFailed stores all three inputs, even a missing-input end, where they
  // are stored as the user left them, empty or not.
  const bool saved = row.outcome != RunOutcome::WriteFailed;
  EXPECT_EQ(Stored("ExportFile"), saved ? inputs.m_strExportFile : "(absent)");
  EXPECT_EQ(Stored("TemplateFile"), saved ? inputs.m_strTemplateFile : "(absent)");
  EXPECT_EQ(Stored("PubMedID"), saved ? inputs.m_strPubMedID : "(absent)");
  // out.bib exists only after Written, so a failed run must not leave even an empty target behind.
  EXPECT_EQ(std::filesystem::exists(File("out.bib")), row.outcome == RunOutcome::Written);
  // Shows that the target is checked before anything is fetched.
  if (row.outcome == RunOutcome::OpenFailed) {
    EXPECT_TRUE(m_server.Requests().empty()) << "nothing fetched for a target that cannot take it";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, RunEnds, testing::ValuesIn(kEndCases), CaseName<EndCase>);

TEST_F(ConversionRunTest, TargetHeldByAnotherProgramWritesNothingButStoresTheInputs)
{
  // The appender answers Busy, as if another program held the file; CFileEntrySink hands it the
  // entry instead of writing to disk.
  CFakeFileAppender heldTarget;
  heldTarget.m_result = AppendResult::Busy;
  CFileEntrySink sink(heldTarget);
  // Built by hand rather than through Run() so that this sink can be put in; m_http and m_wait
  // come from the fixture.
  CConversionServices services{m_ownedMessages, m_messages, m_http,    m_wait,
                               m_busy,          m_store,    m_preview, sink};
  const CMainSettings inputs = MedlineInputs();

  EXPECT_EQ(m_run.Run(inputs, m_schema, services), RunOutcome::TargetBusy);

  const std::vector<std::string> expected = {
      "busy on", "preview",
      "[main] Fehler (error, OK): Die Datei \"" + inputs.m_strExportFile +
          "\" wird gerade von einem anderen Programm beschrieben.\n"
          "Der Datensatz wurde nicht geschrieben.",
      "busy off", "save"};
  EXPECT_EQ(m_log.events, expected);
  EXPECT_EQ(Stored("ExportFile"), inputs.m_strExportFile);
  // One append was attempted, carrying the whole formatted entry, so the busy target was reached
  // only after the preview and no retry followed.
  ASSERT_EQ(heldTarget.m_calls.size(), 1u);
  EXPECT_EQ(heldTarget.m_calls[0].bytes, kMedlineEntry);
}

// ---- What a run writes ----

struct SourceCase {
  std::string name;
  bool online;
  std::string entry;
};

const SourceCase kSources[] = {
    {"Pmid", true, kSummaryEntry},
    {"Medline", false, kMedlineEntry},
};

class RunWrites : public ConversionRunTest, public testing::WithParamInterface<SourceCase> {};

// The second run must append to out.bib, not replace it.
TEST_P(RunWrites, TwoRunsAppendTwoEntries)
{
  const CMainSettings inputs = GetParam().online ? OnlineInputs() : MedlineInputs();

  ASSERT_EQ(Run(inputs), RunOutcome::Written);
  EXPECT_EQ(ReadBytes(File("out.bib")), GetParam().entry);
  ASSERT_EQ(Run(inputs), RunOutcome::Written);
  EXPECT_EQ(ReadBytes(File("out.bib")), GetParam().entry + GetParam().entry);
  // The main window's working texts: the template block and the source's text.
  EXPECT_EQ(m_run.m_strTemplate, "###AU###|###DP###|###TA###|###VI###|###IP###|###PG###\n");
  // 21 is the length of the XML declaration and 14 the length of "PMID- 25744111", so each source
  // keeps its raw text as read.
  EXPECT_EQ(m_run.m_strSourceText.substr(0, GetParam().online ? 21 : 14),
            GetParam().online ? "<?xml version=\"1.0\"?>" : "PMID- 25744111");
}

INSTANTIATE_TEST_SUITE_P(BothSources, RunWrites, testing::ValuesIn(kSources), CaseName<SourceCase>);

TEST_F(ConversionRunTest, TheConfirmedEditsAreWrittenAndKept)
{
  // This template has no trailing newline, so the written entry has none either.
  WriteBytes(File("title.sty"),
             "<BeginSeparator>; <EndSeparator><BeginTemplate>###TI###|###AU###<EndTemplate>");
  CMainSettings inputs = MedlineInputs();
  inputs.m_strTemplateFile = File("title.sty");
  m_preview.m_editedTitle = "Mein Titel";

  ASSERT_EQ(Run(inputs), RunOutcome::Written);

  EXPECT_EQ(ReadBytes(File("out.bib")), "Mein Titel|Fujiwara, T");
  // The run keeps the record as the preview left it, not as it was parsed.
  EXPECT_EQ(m_run.m_record.m_strTitle, "Mein Titel");
  ASSERT_EQ(m_preview.m_shown.size(), 1u);
  // The shown copy was taken before the edit, so it still holds the parsed fields.
  EXPECT_EQ(m_preview.m_shown[0].m_strYear, "2015");
}

// A key the target file holds already would make BibTeX drop an entry; the
// preview is offered the first free one, and what the user confirms is written.
TEST_F(ConversionRunTest, PreviewIsOfferedAKeyTheTargetDoesNotHold)
{
  WriteBytes(File("key.sty"),
             "<BeginSeparator>; <EndSeparator><BeginTemplate>@misc{###KEY###,}\n<EndTemplate>");
  CMainSettings inputs = MedlineInputs();
  inputs.m_strTemplateFile = File("key.sty");
  // The target already holds the base key, the same key in other case with suffix "a", and a
  // comment line that contains the "b" key followed by more text. The first run is offered the "b"
  // key, so case is ignored and that comment line does not occupy "b". The second run then skips
  // the first run's entry and gets "c".
  WriteBytes(File("out.bib"), "@misc{Fujiwara2015,}\n@misc{fujiwara2015a,}\n% Fujiwara2015b2\n");

  ASSERT_EQ(Run(inputs), RunOutcome::Written);
  ASSERT_EQ(Run(inputs), RunOutcome::Written);

  ASSERT_EQ(m_preview.m_shown.size(), 2u);
  EXPECT_EQ(m_preview.m_shown[0].m_strCiteKey, "Fujiwara2015b");
  EXPECT_EQ(m_preview.m_shown[1].m_strCiteKey, "Fujiwara2015c");
  EXPECT_EQ(ReadBytes(File("out.bib")),
            "@misc{Fujiwara2015,}\n@misc{fujiwara2015a,}\n% Fujiwara2015b2\n"
            "@misc{Fujiwara2015b,}\n@misc{Fujiwara2015c,}\n");
}

TEST_F(ConversionRunTest, AnUnconfirmedPreviewLeavesTheParsedRecord)
{
  m_preview.m_editedTitle = "Mein Titel";
  m_preview.m_confirm = false;

  ASSERT_EQ(Run(MedlineInputs()), RunOutcome::NotConfirmed);

  // After a rejected preview, the run's record equals the unedited copy the preview was shown.
  EXPECT_EQ(m_run.m_record.m_strTitle, m_preview.m_shown.at(0).m_strTitle);
  EXPECT_NE(m_run.m_record.m_strTitle, "Mein Titel");
}

TEST_F(ConversionRunTest, AFailedFetchLeavesTheRecordOfTheLastRun)
{
  ASSERT_EQ(Run(MedlineInputs()), RunOutcome::Written);
  // Copied before the failing run, for comparison after it.
  const CArticleRecord before = m_run.m_record;
  CMainSettings inputs = OnlineInputs();
  inputs.m_strPubMedID = kRefusedPmid;

  ASSERT_EQ(Run(inputs), RunOutcome::FetchFailed);

  // A refused fetch neither clears nor overwrites the record kept from the earlier run.
  EXPECT_EQ(m_run.m_record.m_strAuthors, before.m_strAuthors);
  EXPECT_EQ(m_run.m_record.m_strNote, before.m_strNote);
}

TEST_F(ConversionRunTest, AMedlineFileWithoutItemsReachesThePreviewEmpty)
{
  WriteBytes(File("nothing.txt"), "This is no Medline record.\n");
  CMainSettings inputs = MedlineInputs();
  inputs.m_strImportFile = File("nothing.txt");

  ASSERT_EQ(Run(inputs), RunOutcome::Written);

  ASSERT_EQ(m_preview.m_shown.size(), 1u);
  // A text with no Medline items still gives a record, empty but offered and written.
  EXPECT_TRUE(m_preview.m_shown[0].IsEmpty());
  // kTemplate with all six placeholders empty: five "|" and the newline.
  EXPECT_EQ(ReadBytes(File("out.bib")), "|||||\n");
}

struct SeparatorCase {
  std::string name;
  std::string templateText;
  std::string entry;
};

// Both Absent and Empty leave the authors as the parser concatenated them, with no separator
// between them.
const SeparatorCase kSeparators[] = {
    {"Given", "<BeginSeparator> & <EndSeparator><BeginTemplate>###AU###<EndTemplate>",
     "Smith, J & Doe, AB"},
    // Nothing to split on: the authors stay as the parser joined them.
    {"Absent", "<BeginTemplate>###AU###<EndTemplate>", "Smith JDoe AB"},
    {"Empty", "<BeginSeparator><EndSeparator><BeginTemplate>###AU###<EndTemplate>",
     "Smith JDoe AB"},
};

class RunSeparators : public ConversionRunTest,
                      public testing::WithParamInterface<SeparatorCase> {};

TEST_P(RunSeparators, JoinAndFormatTheAuthors)
{
  // Two AU lines give two authors to join.
  WriteBytes(File("two.txt"), "PMID- 1\nAU  - Smith J\nAU  - Doe AB\n");
  WriteBytes(File("sep.sty"), GetParam().templateText);
  CMainSettings inputs = MedlineInputs();
  inputs.m_strImportFile = File("two.txt");
  inputs.m_strTemplateFile = File("sep.sty");

  ASSERT_EQ(Run(inputs), RunOutcome::Written);

  EXPECT_EQ(ReadBytes(File("out.bib")), GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Separators, RunSeparators, testing::ValuesIn(kSeparators),
                         CaseName<SeparatorCase>);

TEST_F(ConversionRunTest, TwoTemplateBlocksAreJoinedByAnd)
{
  // Two template blocks with " x " between them; the output shows the blocks joined by " and " and
  // the text outside them dropped.
  WriteBytes(File("two.sty"),
             "<BeginTemplate>###PG###<EndTemplate> x <BeginTemplate>###VI###<EndTemplate>");
  CMainSettings inputs = MedlineInputs();
  inputs.m_strTemplateFile = File("two.sty");

  ASSERT_EQ(Run(inputs), RunOutcome::Written);

  EXPECT_EQ(ReadBytes(File("out.bib")), "475-82 and 129");
}

}  // namespace
