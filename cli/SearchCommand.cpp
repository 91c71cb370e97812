/*
 * Runs the search command. It parses the options into search criteria and answers help, version or
 * usage errors through the shared usage helpers. It then runs a CSearchRun over HTTP, and
 * CHitPrinter prints each hit as it arrives. The exit status is 0 when the printer received at
 * least one row and 1 otherwise.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "cli/HitPrinter.h"
#include "cli/StreamMessageBox.h"
#include "platform/BusyCursor.h"
#include "platform/CurlHttpClient.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "search/SearchRun.h"
#include "search/SearchTerm.h"
#include "settings/ImportSchema.h"

#include <ostream>

namespace {

constexpr const char* kSearchSynopsis =
    "Usage: lexoria-cli search [--author TEXT] [--title TEXT] [--journal TEXT] [--year TEXT]\n"
    "                          [--volume TEXT] [--issue TEXT] [--page TEXT] [--tsv]\n";

constexpr const char* kSearchDescription =
    "\n"
    "Searches PubMed with the stored search and summary URLs (the summaries of\n"
    "all hits in one request) and prints one row per hit: PMID, authors, title,\n"
    "year, journal and \"volume (issue) pages\". Criteria left out are not\n"
    "searched for; several authors are separated by \"&\". Exits with 1 when\n"
    "nothing is found or the summaries cannot be fetched.\n"
    "\n"
    "  --author TEXT   authors, e.g. \"Smith J & Miller A\"\n"
    "  --title TEXT    words of the title\n"
    "  --journal TEXT  journal\n"
    "  --year TEXT     year of publication\n"
    "  --volume TEXT   volume\n"
    "  --issue TEXT    issue\n"
    "  --page TEXT     first page\n"
    "  --tsv           tab-separated rows without heading, with backslash, tab,\n"
    "                  CR and LF written as \\\\, \\t, \\r, \\n\n"
    "  --help          show this help\n"
    "  --version       show the version\n";

struct SearchOptions {
  CSearchCriteria criteria;
  bool tsv = false;
};

struct Criterion {
  const char* name;
  std::string CSearchCriteria::*member;
};

// Each row ties an option name to the criteria member it fills, so a new criterion also needs its
// entry in SearchCommandLine and in the synopsis.
const Criterion kCriteria[] = {
    {"author", &CSearchCriteria::m_strAuthors},  {"title", &CSearchCriteria::m_strTitleWords},
    {"journal", &CSearchCriteria::m_strJournal}, {"year", &CSearchCriteria::m_strYear},
    {"volume", &CSearchCriteria::m_strVolume},   {"issue", &CSearchCriteria::m_strIssue},
    {"page", &CSearchCriteria::m_strFirstPage},
};

CCommandLine SearchCommandLine()
{
  // The criteria are declared with a "TEXT" value name, while --tsv is declared with none.
  return CCommandLine({{{"author"}, "TEXT"},
                       {{"title"}, "TEXT"},
                       {{"journal"}, "TEXT"},
                       {{"year"}, "TEXT"},
                       {{"volume"}, "TEXT"},
                       {{"issue"}, "TEXT"},
                       {{"page"}, "TEXT"},
                       {{"tsv"}, {}}});
}

// Fills `options` from the parsed arguments; on a usage error returns false
// with the reason in `error`.
bool ReadSearchOptions(const CCommandLine& line, SearchOptions& options, std::string& error)
{
  // Search takes no positional arguments, and the first stray one is named in the error.
  if (const std::vector<std::string> stray = line.Positional(); !stray.empty()) {
    error = "unknown argument '" + stray.front() + "'";
    return false;
  }
  for (const Criterion& criterion : kCriteria)
    options.criteria.*criterion.member = line.Value(criterion.name);
  options.tsv = line.IsSet("tsv");
  return true;
}

}  // namespace

int RunSearch(const CliArgs& args, CliStreams& io, IProfileStore& store)
{
  const CommandUsage usage{"search", kSearchSynopsis, kSearchDescription};
  CCommandLine line = SearchCommandLine();
  const bool parsed = line.Parse(args);
  // Help, version and parse errors end here with the status AnswerUsage gives, and a negative
  // status lets the search go on.
  if (const int status = AnswerUsage(usage, line, parsed, io); status >= 0)
    return status;
  SearchOptions options;
  if (std::string error; !ReadSearchOptions(line, options, error))
    return RefuseUsage(usage, error, io);

  // Network and search messages go to the error stream, so the output holds only hit rows.
  CStreamMessageBox messages(io.err);
  if (!StartNetworkLayer(messages))
    return 1;
  CCurlHttpClient http;
  ApplyStoredIdentity(http, store);
  CNoBusyCursor busy;
  CHitPrinter hits(io.out, options.tsv);
  // The same message box fills both message roles that CSearchRun takes.
  const CSearchRun run(LoadStoredSchema(store), http, busy, messages, messages);
  run.Run(BuildSearchTerm(options.criteria), hits);
  // The exit status rests only on the rows the printer received: 0 for any row, 1 for none.
  return hits.GetItemCount() > 0 ? 0 : 1;
}
