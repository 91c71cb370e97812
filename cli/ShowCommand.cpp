/*
 * Implements the show command. It picks exactly one source among a Medline file, an ESummary file
 * and PMIDs fetched from PubMed, and reads its records through an IRecordSource. Each record is
 * printed with PrintRecord, with a blank line between two. Unless --raw is given, the author list
 * is first reformatted with the chosen separator. Usage errors go through RefuseUsage, while read
 * and fetch failures are reported on the error stream and exit with 1.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "cli/RecordPrinter.h"
#include "cli/StreamMessageBox.h"
#include "record/ArticleRecord.h"
#include "import/IdentifiedRecords.h"
#include "import/ImportTools.h"
#include "import/RecordSource.h"
#include "import/TextFile.h"
#include "platform/CurlHttpClient.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "settings/ImportSchema.h"

#include <memory>
#include <ostream>
#include <vector>

namespace {

constexpr const char* kShowSynopsis =
    "Usage: lexoria-cli show (--medline FILE | --summary FILE | --pmid PMID)\n"
    "                        [--separator TEXT] [--raw]\n";

constexpr const char* kShowDescription =
    "\n"
    "Prints the records read from a saved Medline file, a saved ESummary document\n"
    "or PubMed: one line per field, its label, a tab and its value, with\n"
    "backslash, tab, CR and LF written as \\\\, \\t, \\r, \\n; a blank line\n"
    "between two records.\n"
    "\n"
    "  --medline FILE    read a Medline text file\n"
    "  --summary FILE    read an ESummary document with the stored markers\n"
    "  --pmid PMID       fetch the articles from PubMed (PMIDs, DOIs or links)\n"
    "  --separator TEXT  the text between two authors (default \" and \")\n"
    "  --raw             show the author list as read, not reformatted\n"
    "  --help            show this help\n"
    "  --version         show the version\n";

enum class Source { None, Medline, Summary, Pmid };

struct ShowOptions {
  Source source = Source::None;
  std::string value;  // the file or the PMID
  std::string separator = " and ";
  bool raw = false;
};

CCommandLine ShowCommandLine()
{
  return CCommandLine({{{"medline"}, "FILE"},
                       {{"summary"}, "FILE"},
                       {{"pmid"}, "PMID"},
                       {{"separator"}, "TEXT"},
                       {{"raw"}, {}}});
}

// Fills `options` from the parsed arguments; on a usage error returns false
// with the reason in `error`.
bool ReadShowOptions(const CCommandLine& line, ShowOptions& options, std::string& error)
{
  struct SourceOption {
    const char* name;
    Source source;
  };
  constexpr SourceOption kSources[] = {
      {"medline", Source::Medline}, {"summary", Source::Summary}, {"pmid", Source::Pmid}};

  if (const std::vector<std::string> stray = line.Positional(); !stray.empty()) {
    error = "unknown argument '" + stray.front() + "'";
    return false;
  }
  // Count also adds repeats of one option, so "--pmid 1 --pmid 2" is refused just like two
  // different sources. When several are set, the last one in kSources is kept, but the check below
  // refuses them anyway.
  std::size_t given = 0;
  for (const SourceOption& source : kSources) {
    given += line.Count(source.name);
    if (line.IsSet(source.name)) {
      options.source = source.source;
      options.value = line.Value(source.name);
    }
  }
  if (given > 1) {
    error = "give only one of --medline, --summary, --pmid";
    return false;
  }
  // The default " and " stays unless --separator is given, and an empty value given with it
  // replaces the default too.
  if (line.IsSet("separator"))
    options.separator = line.Value("separator");
  options.raw = line.IsSet("raw");
  if (options.source == Source::None) {
    error = "give one of --medline, --summary, --pmid";
    return false;
  }
  // Only --pmid is checked for an empty value here.
  if (options.source == Source::Pmid && options.value.empty()) {
    error = "--pmid needs a PMID";
    return false;
  }
  return true;
}

// The records of the chosen source, read from `text`, which must outlive
// them; null after a message.
std::unique_ptr<IRecordSource> ReadRecords(const ShowOptions& options, IProfileStore& store,
                                           const CImportTools& tools, std::string& text,
                                           IMessageBox& messages)
{
  std::vector<SourceRecord> records;
  switch (options.source) {
  // A Medline file is read record by record from `text`, which is why `text` must outlive the
  // source. The other two sources first collect their records into a vector.
  case Source::Medline:
    if (!ReadTextFile(text, options.value, messages))
      return nullptr;
    return std::make_unique<CMedlineRecordSource>(tools, text, options.separator);
  case Source::Summary:
    if (!ReadTextFile(text, options.value, messages))
      return nullptr;
    records = ReadSummaryRecords(tools, text, LoadStoredSchema(store), options.separator);
    break;
  case Source::Pmid: {
    if (!StartNetworkLayer(messages))
      return nullptr;
    CCurlHttpClient http;
    ApplyStoredIdentity(http, store);
    std::vector<std::string> unfound;
    if (!FetchIdentifiedRecords(tools, options.value, LoadStoredSchema(store), options.separator,
                                http, messages, text, records, unfound))
      return nullptr;
    // After a successful fetch the unfound identifiers are reported. When nothing was found and
    // some were unfound, that report is the only message and null follows.
    ReportUnfound(unfound, records.size(), messages);
    if (records.empty() && !unfound.empty())
      return nullptr;
    break;
  }
  // Not reached after ReadShowOptions, which refuses a missing source.
  case Source::None:
    return nullptr;
  }
  // A summary that holds none of the configured items names no article.
  if (records.empty()) {
    ShowError(messages, LoadResString(IDS_NO_RECORDS_FOUND));
    return nullptr;
  }
  return std::make_unique<CListedRecordSource>(std::move(records));
}

}  // namespace

int RunShow(const CliArgs& args, CliStreams& io, IProfileStore& store)
{
  const CommandUsage usage{"show", kShowSynopsis, kShowDescription};
  CCommandLine line = ShowCommandLine();
  const bool parsed = line.Parse(args);
  if (const int status = AnswerUsage(usage, line, parsed, io); status >= 0)
    return status;
  ShowOptions options;
  if (std::string error; !ReadShowOptions(line, options, error))
    return RefuseUsage(usage, error, io);

  CStreamMessageBox messages(io.err);
  const CImportTools tools;
  // Declared before `records` so that it is destroyed after them, because the Medline source reads
  // from it.
  std::string text;
  const std::unique_ptr<IRecordSource> records = ReadRecords(options, store, tools, text, messages);
  if (!records)
    return 1;
  SourceRecord read;
  // `first` is true only on the first pass, so the blank line goes between records, never before
  // the first or after the last.
  for (bool first = true; records->Next(read); first = false) {
    CArticleRecord& record = read.record;
    if (!options.raw)
      record.m_strAuthors = tools.FormatAuthorList(record.m_strAuthors, options.separator);
    if (!first)
      io.out << '\n';
    // Printed with PrintRecord's default width, the widest escaping the processor offers.
    PrintRecord(io.out, record);
  }
  return 0;
}
