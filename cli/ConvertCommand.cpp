/*
 * Runs the convert command. It parses and validates the arguments into a CMainSettings, then
 * drives a CConversionRun with command-line versions of its services. CTerminalRecordPreview
 * prints each record to the error stream and asks on the terminal whether to write it, unless
 * --yes answered in advance. CStreamEntrySink replaces the file sink when --stdout is given. The
 * run's stored inputs go to a throwaway memory store, and only RunOutcome::Written gives status 0.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "cli/RecordPrinter.h"
#include "cli/StreamMessageBox.h"
#include "core/ConversionRun.h"
#include "core/EntryRenderer.h"
#include "record/FormatString.h"
#include "platform/BusyCursor.h"
#include "platform/CurlHttpClient.h"
#include "platform/FileAppender.h"
#include "platform/MemoryProfileStore.h"
#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "platform/StringTable.h"
#include "platform/TransferWait.h"
#include "settings/ImportSchema.h"
#include "settings/MainSettings.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

namespace {

constexpr const char* kConvertSynopsis =
    "Usage: lexoria-cli convert (--pmid PMID | --medline FILE) --template FILE.sty\n"
    "                           (--target FILE | --stdout) [--yes]\n";

constexpr const char* kConvertDescription =
    "\n"
    "Turns records into entries through a template file and appends them to\n"
    "the target file, as \"Konvertieren...\" does in the main window. Each record\n"
    "is printed to standard error and the program asks before writing it\n"
    "(y: write, n: skip it, q: none of the rest). An article the target already\n"
    "holds is asked about first.\n"
    "\n"
    "  --pmid PMID       fetch the articles from PubMed (stored schema): PMIDs,\n"
    "                    DOIs or PubMed links, separated by blanks, commas or\n"
    "                    semicolons\n"
    "  --medline FILE    read a Medline text file (one or more records)\n"
    "  --template FILE   the template file (*.sty)\n"
    "  --target FILE     append the entry to this file\n"
    "  --stdout          print only the entry to standard output instead\n"
    "  --yes             write without asking (needed without a terminal)\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 an entry was written or printed, 1 none was (a message ended\n"
    "the run or every answer was no), 2 a usage error. The main window's stored inputs are not changed.\n";

// Stands for the target in the run's inputs when the entry goes to stdout.
// A string, not a character pointer: assigning a short literal into a string
// makes GCC 12 at -O3 report a false overlap (-Wrestrict).
const std::string kStdoutTarget = "-";

struct ConvertOptions {
  CMainSettings inputs;
  bool toStdout = false;
  bool yes = false;
};

CCommandLine ConvertCommandLine()
{
  return CCommandLine({{{"pmid"}, "PMID"},
                       {{"medline"}, "FILE"},
                       {{"template"}, "FILE"},
                       {{"target"}, "FILE"},
                       {{"stdout"}, {}},
                       {{"yes"}, {}}});
}

// Fills `options` from the parsed arguments; on a usage error returns false
// with the reason in `error`.
bool ReadConvertOptions(const CCommandLine& line, ConvertOptions& options, std::string& error)
{
  // The checks run in a fixed order and the first failure wins: stray words, then two sources or
  // two targets, then a missing source, template or target. Count counts repeats, so "--pmid 1
  // --pmid 2" is refused just as "--pmid 1 --medline f" is.
  if (const std::vector<std::string> stray = line.Positional(); !stray.empty())
    error = "unknown argument '" + stray.front() + "'";
  else if (line.Count("pmid") + line.Count("medline") > 1)
    error = "give only one of --pmid, --medline";
  else if (line.Count("target") + line.Count("stdout") > 1)
    error = "give only one of --target, --stdout";
  else if (!line.IsSet("pmid") && !line.IsSet("medline"))
    error = "give one of --pmid, --medline";
  else if (!line.IsSet("template"))
    error = "give --template";
  else if (!line.IsSet("target") && !line.IsSet("stdout"))
    error = "give one of --target, --stdout";
  if (!error.empty())
    return false;

  // The import format is 0 for --pmid and 1 for --medline. Only the field of the chosen source is
  // filled.
  CMainSettings& inputs = options.inputs;
  const bool pmid = line.IsSet("pmid");
  inputs.m_nImportFormat = pmid ? 0 : 1;
  (pmid ? inputs.m_strPubMedID : inputs.m_strImportFile) = line.Value(pmid ? "pmid" : "medline");
  inputs.m_strTemplateFile = line.Value("template");
  options.toStdout = line.IsSet("stdout");
  // With --stdout the export file becomes kStdoutTarget; CStreamEntrySink names it in a
  // write-failure message.
  inputs.m_strExportFile = options.toStdout ? kStdoutTarget : line.Value("target");
  options.yes = line.IsSet("yes");
  return true;
}

// Takes the answer by value so a lowercased copy can be compared; "Y", "Yes", "J" and "ja" all
// count as yes.
bool IsYes(std::string answer)
{
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return answer == "y" || answer == "yes" || answer == "j" || answer == "ja";
}

// "q" on a run over several records: none of the rest.
bool IsQuit(std::string answer)
{
  // Case is ignored here too, so "Q" and "Abbrechen" also stop.
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return answer == "q" || answer == "quit" || answer == "a" || answer == "abbrechen";
}

// The preview on a terminal: the record is printed and the question asked
// there, unless the answer was given in advance.
class CTerminalRecordPreview : public IRecordPreview {
public:
  CTerminalRecordPreview(CliStreams& io, bool yes) : m_io(io), m_yes(yes) {}

  bool Confirm(CArticleRecord& record) override
  {
    // A single confirmation is a review of record 1 of 1, where any answer but yes stops the run.
    return Review(record, 1, 1) == Answer::Confirmed;
  }

  Answer Review(CArticleRecord& record, std::size_t number, std::size_t count) override
  {
    if (count > 1)
      m_io.err << "record " << number << " of " << count << ":\n";
    // The record is printed before --yes is checked, so it reaches stderr even when no question is
    // asked.
    PrintRecord(m_io.err, record);
    if (m_yes)
      return Answer::Confirmed;
    // Without a terminal and without --yes, the first record stops the whole run instead of
    // reading input that no one types.
    if (!m_io.inIsTerminal) {
      m_io.err << "lexoria-cli convert: nothing written: there is no terminal to ask "
                  "whether to save the record; give --yes to save it without asking\n";
      return Answer::Stopped;
    }
    std::string question = LoadResString(IDS_SAVE_RECORD_QUESTION);
    // Only the first line of the resource string is kept, so the choices in brackets follow the
    // question on the same line.
    question = question.substr(0, question.find('\n'));
    m_io.err << question << (count > 1 ? " [y/n/q] " : " [y/n] ") << std::flush;
    std::string answer;
    // End of input or a quit answer stops the run. Any other answer that is not yes, an empty line
    // included, skips the record when there are several and stops when there is one.
    if (!std::getline(m_io.in, answer) || IsQuit(answer))
      return Answer::Stopped;
    if (IsYes(answer))
      return Answer::Confirmed;
    return count > 1 ? Answer::Skipped : Answer::Stopped;
  }

  // The default here is no, as "[y/N]" shows: end of input or any answer but yes leaves the
  // article unappended.
  bool AppendAgain(IMessageBox&) override
  {
    const std::string question = LoadResString(IDS_ALREADY_IN_TARGET);
    if (m_yes) {
      m_io.err << "lexoria-cli convert: the article is already in the target file; "
                  "appending it all the same (--yes)\n";
      return true;
    }
    if (!m_io.inIsTerminal) {
      m_io.err << question
               << "\nlexoria-cli convert: not appended: there is no terminal to "
                  "ask; give --yes to append it all the same\n";
      return false;
    }
    m_io.err << question << " [y/N] " << std::flush;
    std::string answer;
    return std::getline(m_io.in, answer) && IsYes(answer);
  }

private:
  CliStreams& m_io;
  bool m_yes;
};

// Prints the entry's bytes instead of appending them, so that redirecting
// the output to a file appends the very same bytes.
class CStreamEntrySink : public IEntrySink {
public:
  explicit CStreamEntrySink(std::ostream& out) : m_out(out) {}

  WriteOutcome Deliver(const CArticleRecord& record, const std::string& templateBlock,
                       const std::string& authorSeparator, const std::string& targetPath,
                       IMessageBox& messages) override
  {
    const std::string entry = RenderEntry(record, templateBlock, authorSeparator);
    // Writes the rendered bytes exactly, adding no newline. The stream state after the flush
    // decides between Written and WriteFailed.
    m_out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
    m_out.flush();
    if (m_out)
      return WriteOutcome::Written;
    ShowError(messages, FormatOneString(LoadResString(IDS_WRITE_FAILED), targetPath));
    return WriteOutcome::WriteFailed;
  }

private:
  std::ostream& m_out;
};

}  // namespace

int RunConvert(const CliArgs& args, CliStreams& io, IProfileStore& store)
{
  const CommandUsage usage{"convert", kConvertSynopsis, kConvertDescription};
  CCommandLine line = ConvertCommandLine();
  const bool parsed = line.Parse(args);
  if (const int status = AnswerUsage(usage, line, parsed, io); status >= 0)
    return status;
  ConvertOptions options;
  if (std::string error; !ReadConvertOptions(line, options, error))
    return RefuseUsage(usage, error, io);

  CStreamMessageBox messages(io.err);
  // Only a PubMed fetch needs the network layer, so a Medline file run never starts it. A start
  // failure has already been reported through messages.
  if (options.inputs.m_nImportFormat == 0 && !StartNetworkLayer(messages))
    return 1;
  CCurlHttpClient http;
  ApplyStoredIdentity(http, store);
  CNoBusyCursor busy;
  // The run stores its inputs at its end; here they go nowhere, so the main
  // window's stored inputs stay as they are.
  CMemoryProfileStore discarded;
  CTerminalRecordPreview preview(io, options.yes);
  CFileAppender appender(ProgramStateDir());
  CFileEntrySink fileSink(appender);
  CStreamEntrySink stdoutSink(io.out);
  // The cast gives both branches of the conditional one type, since the two sinks are different
  // classes.
  IEntrySink& sink = options.toStdout ? static_cast<IEntrySink&>(stdoutSink) : fileSink;
  CDirectTransferWait wait;
  CConversionServices services{messages, messages, http, wait, busy, discarded, preview, sink};

  CConversionRun run;
  // Any outcome but Written gives 1, including a run in which every answer was no.
  return run.Run(options.inputs, LoadStoredSchema(store), services) == RunOutcome::Written ? 0 : 1;
}
