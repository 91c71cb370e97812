/*
 * Tests how an article record becomes a text entry and how that entry is appended to a file.
 * RenderEntry fills placeholders of the form ###XX### from record fields. A bare placeholder is
 * replaced at its first occurrence only, one placeholder after another, while ###XX|format### is
 * escaped for that format at every occurrence. WriteEntry renders the entry, hands the bytes to a
 * file appender and shows exactly one message box for the answer. The fixture pairs a real
 * appender over a temporary folder with a fake message box, the answer tests use a fake appender
 * whose answer is set beforehand, and full disks are made in child processes with a file size
 * limit.
 */
#include "core/EntryRenderer.h"
#include "core/EntryWriter.h"

#include "platform/FileAppender.h"
#include "record/ArticleRecord.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileAppender.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/MessageBoxChecks.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using R = CArticleRecord;

// ---- rendering ----

struct RenderCase {
  // name labels the generated test through CaseName, fields builds the record, templateBlock is
  // rendered and entry is the exact expected result.
  std::string name;
  FieldValues fields;
  std::string templateBlock;
  std::string entry;
};

class RenderEntryTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderEntryTest, ReplacesFirstOccurrenceOfEachPlaceholderInOrder)
{
  // The "; " argument is the separator passed to RenderEntry; no bare placeholder case here
  // depends on it.
  EXPECT_EQ(RenderEntry(MakeRecord(GetParam().fields), GetParam().templateBlock, "; "),
            GetParam().entry);
}

// Covers every field the first case maps to a placeholder; the title's braces, ampersand and
// quotes show that a bare placeholder inserts text with no escaping.
const FieldValues kAllFields = {
    {&R::m_strAuthors, "Smith, J; Jones, K"},
    {&R::m_strCiteKey, "Smith2004"},
    {&R::m_strIssue, "3"},
    {&R::m_strJournal, "Nature"},
    {&R::m_strLanguage, "English"},
    {&R::m_strNote, "12345"},
    {&R::m_strPages, "1-9"},
    {&R::m_strTitle, "On {braces} & \"quotes\""},
    {&R::m_strURL, "https://doi.org/10.1/x"},
    {&R::m_strVolume, "42"},
    {&R::m_strYear, "2004"},
};

// Worked order: in "###DP###AU###" the author placeholder is replaced first, using the "###" it
// shares with the year, which gives "###DP" + "A" and leaves no complete year placeholder. In
// "###D###KEY###P###" the empty cite key joins its neighbours into "###DP###", which then becomes
// "Y".
INSTANTIATE_TEST_SUITE_P(
    Placeholders, RenderEntryTest,
    ::testing::ValuesIn(std::vector<RenderCase>{
        {"AllElevenFields", kAllFields,
         "###AU###|###KEY###|###IP###|###TA###|###LA###|###NOTE###|###PG###|###TI###|###URL###|"
         "###VI###|###DP###\n",
         "Smith, J; Jones, K|Smith2004|3|Nature|English|12345|1-9|On {braces} & \"quotes\"|"
         "https://doi.org/10.1/x|42|2004\n"},
        {"OnlyFirstOccurrenceReplaced", {{&R::m_strTitle, "T"}}, "###TI### ###TI###", "T ###TI###"},
        {"PlaceholderInAnyCaseTextKeepsItsCase",
         {{&R::m_strTitle, "T"}, {&R::m_strYear, "Y"}},
         "Title: ###ti### Year: ###Dp### END",
         "Title: T Year: Y END"},
        {"FieldHoldingLaterPlaceholderTakesItsValue",
         {{&R::m_strTitle, "in ###DP###:"}, {&R::m_strYear, "2004"}},
         "###TI### ###DP###",
         "in 2004: ###DP###"},
        {"FieldHoldingEarlierPlaceholderStaysLiteral",
         {{&R::m_strAuthors, "A"}, {&R::m_strYear, "###AU###"}},
         "###DP### ###AU###",
         "###AU### A"},
        {"FieldWithHashesButNoPlaceholder",
         {{&R::m_strTitle, "#1 ##DP## ##"}, {&R::m_strYear, "2004"}},
         "###TI### ###DP###",
         "#1 ##DP## ## 2004"},
        {"EmptyFieldsRemovePlaceholders", {}, "[###AU###][###NOTE###][###DP###]", "[][][]"},
        {"NoPlaceholderUnchanged", kAllFields, "plain\ntext\n", "plain\ntext\n"},
        {"BytesInsertedUnchanged",
         {{&R::m_strAuthors, "M\xE4rz W\\ \r\n\t"}},
         "<###AU###>",
         "<M\xE4rz W\\ \r\n\t>"},
        {"BrokenPlaceholderLeftAlone",
         {{&R::m_strTitle, "T"}},
         "##TI### ###TI##",
         "##TI### ###TI##"},
        // Fields that form placeholders with the text around them, as
        // replacing one placeholder after the other has always done.
        {"FieldFormsLaterPlaceholderWithNeighbours",
         {{&R::m_strCiteKey, ""}, {&R::m_strYear, "Y"}},
         "###D###KEY###P###",
         "Y"},
        {"OverlappingPlaceholdersInOrder",
         {{&R::m_strAuthors, "A"}, {&R::m_strYear, "Y"}},
         "###DP###AU###",
         "###DPA"},
    }),
    CaseName<RenderCase>);

// ---- placeholders with a format ----

std::string RepeatText(const std::string& unit, std::size_t times)
{
  std::string text;
  for (std::size_t i = 0; i < times; ++i)
    text += unit;
  return text;
}

class RenderModifiedTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderModifiedTest, EscapesForTheFormatWhereverItStands)
{
  // " and " is the author separator: in the BibTeX case "Saier, Jr, MH" has a comma and stays as
  // it is, while "COVID-19 Study Group" has none and is wrapped in braces.
  EXPECT_EQ(RenderEntry(MakeRecord(GetParam().fields), GetParam().templateBlock, " and "),
            GetParam().entry);
}

// Unlike bare placeholders, a modified one is escaped at each occurrence and its inserted text is
// not scanned again. A LaTeX field sees only its own dashes: "-1 -- 2" becomes "-1 -{}- 2" and the
// template dash stays outside it. Each of the 20000 "<b>" left open in the long title is closed at
// the end of that occurrence. An unknown format, an empty format or an unknown field name leaves
// the text untouched.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, RenderModifiedTest,
    ::testing::ValuesIn(std::vector<RenderCase>{
        {"EveryOccurrenceAnyCase",
         {{&R::m_strTitle, "A & <i>B</i>"}},
         "<cite>###TI|html###</cite> [###ti|HTML###] ###TI|Plain###",
         "<cite>A &amp; <i>B</i></cite> [A &amp; <i>B</i>] A & B"},
        {"BareAndModifiedTogether",
         {{&R::m_strTitle, "50%"}, {&R::m_strYear, "2001"}},
         "###TI### ###TI|latex### ###DP### ###DP###",
         "50% 50\\% 2001 ###DP###"},
        {"AuthorsForBibTeXKeepGroupsWhole",
         {{&R::m_strAuthors, "Saier, Jr, MH and COVID-19 Study Group"}},
         "{###AU|latex###} ###AU|plain###",
         "{Saier, Jr, MH and {COVID-19 Study Group}} Saier, Jr, MH and COVID-19 Study Group"},
        {"InsertedTextIsNotScannedAgain",
         {{&R::m_strTitle, "###DP###"}, {&R::m_strYear, "Y"}},
         "###TI|csv### ###DP|csv###",
         "###DP### Y"},
        {"FieldDoesNotSeeTheDashBeforeIt",
         {{&R::m_strTitle, "-1 -- 2"}},
         "-###TI|latex###-###TI|latex###",
         "--1 -{}- 2--1 -{}- 2"},
        {"LongFieldRepeatedWhole",
         {{&R::m_strTitle, RepeatText("a&<b>", 20000)}},
         "###TI|html###|###TI|html###",
         RepeatText("a&amp;<b>", 20000) + RepeatText("</b>", 20000) + "|" +
             RepeatText("a&amp;<b>", 20000) + RepeatText("</b>", 20000)},
        {"UnknownFormatLeftAlone",
         {{&R::m_strTitle, "T"}},
         "###TI|bibtex### ###TI|### ###XX|csv###",
         "###TI|bibtex### ###TI|### ###XX|csv###"},
    }),
    CaseName<RenderCase>);

// ---- writing ----

MessageBoxRequest Box(const std::string& text, const std::string& title, MsgIcon icon)
{
  // Each box these tests expect offers only an OK button.
  return {text, title, icon, MsgButtons::Ok};
}

// The success note names only the file. The failure texts below name the path as it was entered.
std::string Succeeded(const std::string& name)
{
  return "Der Datensatz wurde erfolgreich nach \"" + name + "\" importiert!";
}
std::string OpenFailed(const std::string& path)
{
  return "Fehler beim Öffnen von \"" + path + "\".";
}
std::string WriteFailed(const std::string& path)
{
  return "Fehler beim Schreiben von \"" + path + "\".";
}

// Sets just the two fields that the writing templates use, ###KEY### and ###DP###.
const CArticleRecord kRecord =
    MakeRecord({{&R::m_strCiteKey, "Smith2004"}, {&R::m_strYear, "2004"}});

class WriteEntryTest : public ::testing::Test {
protected:
  CTempDir m_dir;
  // m_dir is declared before m_appender, so it is constructed first and m_dir.File is usable here;
  // the appender's state is kept under "state" inside the temporary folder.
  CFileAppender m_appender{m_dir.File("state")};
  CFakeMessageBox m_box;
};

TEST_F(WriteEntryTest, NewFileHoldsExactlyTheEntryWithLineFeeds)
{
  const std::string path = m_dir.File("lit.bib");
  // The template's line feeds must reach the file byte for byte, with no other line ending
  // written.
  EXPECT_EQ(WriteEntry(kRecord, "@article{###KEY###,\n  year = {###DP###}\n}\n\n", " and ", path,
                       m_appender, m_box),
            WriteOutcome::Written);
  EXPECT_EQ(ReadBytes(path), "@article{Smith2004,\n  year = {2004}\n}\n\n");
  ExpectBoxes(m_box, {Box(Succeeded("lit.bib"), "Hinweis", MsgIcon::Information)});
}

TEST_F(WriteEntryTest, AppendsAfterExistingBytesWithNothingInBetween)
{
  const std::string path = m_dir.File("Bibliographie 2024.txt");
  WriteBytes(path, "old \xE4ntry without line end");
  EXPECT_EQ(WriteEntry(kRecord, "[###KEY###]", "; ", path, m_appender, m_box),
            WriteOutcome::Written);
  EXPECT_EQ(WriteEntry(kRecord, "[###KEY###]", "; ", path, m_appender, m_box),
            WriteOutcome::Written);
  // Both entries follow the old text directly: no line end is added before an entry, even when the
  // file lacks one.
  EXPECT_EQ(ReadBytes(path), "old \xE4ntry without line end[Smith2004][Smith2004]");
  const MessageBoxRequest note =
      Box(Succeeded("Bibliographie 2024.txt"), "Hinweis", MsgIcon::Information);
  ExpectBoxes(m_box, {note, note});
}

TEST_F(WriteEntryTest, RelativePathNamesOnlyTheFileInTheSuccessNote)
{
  std::filesystem::create_directories(m_dir.Path() / "sub");
  const auto previous = std::filesystem::current_path();
  // Switches the working directory only around the call, so that the relative path resolves inside
  // the temporary folder and later tests run in the original directory.
  std::filesystem::current_path(m_dir.Path());
  const WriteOutcome outcome = WriteEntry(kRecord, "x", "; ", "sub/out.csv", m_appender, m_box);
  std::filesystem::current_path(previous);
  EXPECT_EQ(outcome, WriteOutcome::Written);
  EXPECT_EQ(ReadBytes(m_dir.File("sub/out.csv")), "x");
  // Even for "sub/out.csv" the note names just "out.csv".
  ExpectBoxes(m_box, {Box(Succeeded("out.csv"), "Hinweis", MsgIcon::Information)});
}

// ---- what each answer of the appender shows ----

struct AnswerCase {
  std::string name;
  // The answer that the fake appender returns for its one call.
  AppendResult answer;
  WriteOutcome outcome;
  std::string title;
  std::string text;  // "{path}" stands for the path as entered
  MsgIcon icon;
};

class WriteEntryAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WriteEntryAnswerTest, HandsOverTheRenderedEntryAndReportsTheAnswer)
{
  const AnswerCase& row = GetParam();
  const std::string path = "texte/Bibliographie 2024.bib";
  // Records each call's path and bytes and returns m_result, so every answer can be tested without
  // touching a file.
  CFakeFileAppender appender;
  appender.m_result = row.answer;
  CFakeMessageBox box;

  EXPECT_EQ(WriteEntry(kRecord, "[###KEY###]\n", "; ", path, appender, box), row.outcome);

  // ASSERT stops the test here, so that index 0 below is only read when exactly one call was made.
  ASSERT_EQ(appender.m_calls.size(), 1u);
  EXPECT_EQ(appender.m_calls[0].path, path);
  EXPECT_EQ(appender.m_calls[0].bytes, "[Smith2004]\n");
  std::string text = row.text;
  // Only the first "{path}" is replaced; each expected text holds at most one.
  if (const std::size_t at = text.find("{path}"); at != std::string::npos)
    text.replace(at, 6, path);
  ExpectBoxes(box, {Box(text, row.title, row.icon)});
}

// Only Appended gives an information note titled "Hinweis"; each failure answer maps to its own
// outcome and an error box titled "Fehler" that names the path as entered.
INSTANTIATE_TEST_SUITE_P(
    Answers, WriteEntryAnswerTest,
    ::testing::ValuesIn(std::vector<AnswerCase>{
        {"Appended", AppendResult::Appended, WriteOutcome::Written, "Hinweis",
         Succeeded("Bibliographie 2024.bib"), MsgIcon::Information},
        {"OpenFailed", AppendResult::OpenFailed, WriteOutcome::OpenFailed, "Fehler",
         OpenFailed("{path}"), MsgIcon::Error},
        {"Busy", AppendResult::Busy, WriteOutcome::TargetBusy, "Fehler",
         "Die Datei \"{path}\" wird gerade von einem anderen Programm beschrieben.\n"
         "Der Datensatz wurde nicht geschrieben.",
         MsgIcon::Error},
        {"WriteFailed", AppendResult::WriteFailed, WriteOutcome::WriteFailed, "Fehler",
         WriteFailed("{path}"), MsgIcon::Error},
    }),
    CaseName<AnswerCase>);

// ---- targets that cannot take the entry ----

// Makes a file that even root cannot write to: read-only permissions and,
// for root, the immutable attribute. Clears the attribute when it ends.
class CUnwritableFile {
public:
  // Read-only permission bits are enough for a normal user, so m_ok is set at once. Root bypasses
  // permission bits, so for root the file must also get the immutable attribute, and Ok() reports
  // whether that worked.
  explicit CUnwritableFile(const std::string& path) : m_path(path)
  {
    ::chmod(path.c_str(), 0444);
    if (::geteuid() != 0) {
      m_ok = true;
      return;
    }
    m_ok = SetFlag(true);
  }
  // Clears the attribute only where it was set, so that the temporary folder can be removed
  // afterwards.
  ~CUnwritableFile()
  {
    if (m_ok && ::geteuid() == 0)
      SetFlag(false);
  }
  bool Ok() const { return m_ok; }

private:
  // Reads the inode flags, changes only the immutable bit and writes them back; it returns false
  // if the open or either ioctl fails, for example on a file system without these flags.
  bool SetFlag(bool on)
  {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
      return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }
  std::string m_path;
  bool m_ok = false;
};

void MakeSocketFile(const std::string& path)
{
  // Binding a Unix socket to the path creates a socket file there; the file stays after the
  // descriptor is closed.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for the terminating zero; the address is zeroed first, so copying
  // without a terminator still ends the name.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

struct OpenFaultCase {
  std::string name;
  std::string target;  // relative to the test's folder
  // Builds the target inside the test's folder before WriteEntry runs.
  std::function<void(const CTempDir&)> prepare;
  bool unwritable = false;  // "old.bib" is made unwritable
};

class WriteEntryOpenFaultTest : public WriteEntryTest,
                                public ::testing::WithParamInterface<OpenFaultCase> {};

TEST_P(WriteEntryOpenFaultTest, NothingChangesAndThePathIsNamedAsEntered)
{
  const std::string existing = "@article{Old,}\n";
  // Written before prepare and before the guard, so the ReadOnlyFile case has content that must
  // survive.
  WriteBytes(m_dir.File("old.bib"), existing);
  GetParam().prepare(m_dir);
  std::unique_ptr<CUnwritableFile> guard;
  if (GetParam().unwritable) {
    guard = std::make_unique<CUnwritableFile>(m_dir.File("old.bib"));
    if (!guard->Ok())
      GTEST_SKIP() << "this file system cannot make a file unwritable for root";
  }
  const std::string path = m_dir.File(GetParam().target);

  // Every target in this suite must fail at opening, before any byte is written.
  EXPECT_EQ(WriteEntry(kRecord, "@article{###KEY###}\n", " and ", path, m_appender, m_box),
            WriteOutcome::OpenFailed);
  ExpectBoxes(m_box, {Box(OpenFailed(path), "Fehler", MsgIcon::Error)});
  // Checks that nothing changed: old.bib keeps its bytes, no "missing" folder was created and a
  // folder target is still empty.
  EXPECT_EQ(ReadBytes(m_dir.File("old.bib")), existing);
  EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "missing"));
  if (std::filesystem::is_directory(path)) {
    EXPECT_TRUE(std::filesystem::is_empty(path));
  }
}

// ReadOnlyFile aims at old.bib itself, so the check of old.bib is also the check of the target.
INSTANTIATE_TEST_SUITE_P(
    Targets, WriteEntryOpenFaultTest,
    ::testing::ValuesIn(std::vector<OpenFaultCase>{
        {"MissingFolder", "missing/lit.bib", [](const CTempDir&) {}},
        {"FolderAsTarget", "folder.bib",
         [](const CTempDir& dir) { std::filesystem::create_directory(dir.Path() / "folder.bib"); }},
        {"ReadOnlyFile", "old.bib", [](const CTempDir&) {}, true},
        // Neither blocks until a reader comes nor swallows the entry.
        {"FifoAsTarget", "pipe.bib",
         [](const CTempDir& dir) { ASSERT_EQ(::mkfifo(dir.File("pipe.bib").c_str(), 0600), 0); }},
        {"SocketAsTarget", "socket.bib",
         [](const CTempDir& dir) { MakeSocketFile(dir.File("socket.bib")); }},
    }),
    CaseName<OpenFaultCase>);

// Runs WriteEntry in a child process and reports its outcome and boxes.
struct ChildResult {
  // Stays -1 when the child fails, exits with an error or sends no report.
  int outcome = -1;
  std::string boxes;  // "title|text|icon" per box, one line each
  // True only if SIGXFSZ has its default handling again after WriteEntry returns.
  bool signalRestored = false;
};

// The file size limit and any change to signal handling stay inside the forked child, away from
// the test process. The child writes its report with a single write and exits 0 only if all of it
// went out. The parent reads until end of file, waits for the child and parses the report only
// after a clean exit.
ChildResult WriteInChild(const std::string& path, const std::string& stateDir,
                         const std::string& entry, rlim_t fileSizeLimit)
{
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0)
    return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    // Sets both the soft and the hard limit; writes beyond this size fail, and the default
    // handling of SIGXFSZ would end the child.
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    CFakeMessageBox box;
    CFileAppender appender(stateDir);
    // The record is default-constructed, so entry is the whole text that gets written.
    const WriteOutcome outcome = WriteEntry(CArticleRecord(), entry, "; ", path, appender, box);
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    // Report layout: the outcome number, then "restored" or "changed", then one "title|text|icon"
    // line per box.
    std::string report = std::to_string(static_cast<int>(outcome)) + "\n" +
                         (now.sa_handler == SIG_DFL ? "restored" : "changed") + "\n";
    for (const MessageBoxRequest& shown : box.m_shown)
      report += shown.title + "|" + shown.text + "|" +
                std::to_string(static_cast<int>(shown.icon)) + "\n";
    const ssize_t written = ::write(pipeEnds[1], report.data(), report.size());
    ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  ssize_t n = 0;
  // read returns 0 once the child has closed its end, which ends the loop.
  while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    report.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ChildResult result;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty())
    return result;
  // The first two line feeds split the outcome line and the signal line from the box lines.
  const std::size_t first = report.find('\n');
  const std::size_t second = report.find('\n', first + 1);
  result.outcome = std::stoi(report.substr(0, first));
  result.signalRestored = report.substr(first + 1, second - first - 1) == "restored";
  result.boxes = report.substr(second + 1);
  return result;
}

// An error box in the child's report format.
std::string ErrorLine(const std::string& text)
{
  return "Fehler|" + text + "|" + std::to_string(static_cast<int>(MsgIcon::Error)) + "\n";
}

TEST_F(WriteEntryTest, FullDiskLeavesTheFileByteIdentical)
{
  const std::string path = m_dir.File("lit.bib");
  const std::string existing = "@article{Old,\n  title = {Kept}\n}\n";
  WriteBytes(path, existing);
  // Room for a few bytes of the entry only: the write stops part way, and the
  // kernel's SIGXFSZ is not ignored by the child itself.
  const ChildResult result =
      WriteInChild(path, m_dir.File("state"), std::string(8192, 'x'), existing.size() + 10);
  EXPECT_EQ(result.outcome, static_cast<int>(WriteOutcome::WriteFailed));
  EXPECT_EQ(result.boxes, ErrorLine(WriteFailed(path)));
  EXPECT_TRUE(result.signalRestored);
  EXPECT_EQ(ReadBytes(path), existing);
}

TEST_F(WriteEntryTest, FullDiskWithNoRoomAtAllRemovesTheNewFileAgain)
{
  const std::string path = m_dir.File("new.bib");
  // A limit of 0 lets no byte be written, so the file that the attempt created must be gone again.
  const ChildResult result = WriteInChild(path, m_dir.File("state"), "entry\n", 0);
  EXPECT_EQ(result.outcome, static_cast<int>(WriteOutcome::WriteFailed));
  EXPECT_EQ(result.boxes, ErrorLine(WriteFailed(path)));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WriteEntryTest, DeviceWithNoSpaceReportsWriteFailure)
{
  // Writes to /dev/full fail for lack of space, which must be reported as a write failure, not an
  // open failure.
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "/dev/full is not available";
  EXPECT_EQ(WriteEntry(kRecord, "entry\n", "; ", "/dev/full", m_appender, m_box),
            WriteOutcome::WriteFailed);
  ExpectBoxes(m_box, {Box(WriteFailed("/dev/full"), "Fehler", MsgIcon::Error)});
}

}  // namespace
