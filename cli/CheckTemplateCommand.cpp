/*
 * Runs the check-template command. It parses the arguments and lets the shared usage helpers
 * answer --help, --version and parser errors. It then checks the named template with
 * RunTemplateCheck and maps the outcome to an exit status. ReadCheckTemplateOptions turns the
 * parsed line into a path and an optional format before anything is read, so every usage error
 * ends the command with status 2 before the file is opened. Messages from the check go to the
 * error stream. The report goes to standard output only when the check finishes clean or with
 * findings.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "cli/StreamMessageBox.h"
#include "core/TemplateCheck.h"

#include <optional>
#include <ostream>

namespace {

constexpr const char* kCheckTemplateSynopsis =
    "Usage: lexoria-cli check-template FILE.sty [--format bibtex|html|csv|rtf|text]\n";

constexpr const char* kCheckTemplateDescription =
    "\n"
    "Renders the template for a set of built-in records that real PubMed data\n"
    "brings (LaTeX special characters, Greek letters, quotes, letters beyond\n"
    "ASCII, name suffixes, group authors, inline markup, two records with the\n"
    "same cite key, empty fields, ...) and checks each entry as the format's\n"
    "readers would read it. Each problem is printed with the record and the\n"
    "field that brings it in.\n"
    "\n"
    "  --format FORMAT   the output format; without it, the format that the\n"
    "                    template's modifiers (###TI|latex###) or its file name\n"
    "                    name\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 no problem found, 1 problems found (or the file has no\n"
    "template block), 2 a usage error or a file that cannot be read.\n";

struct CheckTemplateOptions {
  std::string path;
  std::optional<TemplateFormat> format;
};

// Fills `options` from the parsed arguments; on a usage error returns false
// with the reason in `error`.
bool ReadCheckTemplateOptions(const CCommandLine& line, CheckTemplateOptions& options,
                              std::string& error)
{
  // Only one positional argument is allowed; given "a.sty b.sty", the error names "b.sty".
  const std::vector<std::string> files = line.Positional();
  if (files.size() > 1) {
    error = "unknown argument '" + files[1] + "'";
    return false;
  }
  // The format is checked before the missing file, so "--format xml" with no file reports the
  // unknown format rather than the missing file. An empty optional from ParseTemplateFormat means
  // the name was not recognised.
  if (line.IsSet("format")) {
    options.format = ParseTemplateFormat(line.Value("format"));
    if (!options.format) {
      error = "unknown format '" + line.Value("format") + "'";
      return false;
    }
  }
  if (files.empty()) {
    error = "give the template file";
    return false;
  }
  options.path = files.front();
  return true;
}

}  // namespace

int RunCheckTemplate(const CliArgs& args, CliStreams& io, IProfileStore& /*store*/)
{
  const CommandUsage usage{"check-template", kCheckTemplateSynopsis, kCheckTemplateDescription};
  // Only --format is declared here; CCommandLine adds -h/--help and --version itself.
  CCommandLine line({{{"format"}, "FORMAT"}});
  const bool parsed = line.Parse(args);
  if (const int status = AnswerUsage(usage, line, parsed, io); status >= 0)
    return status;
  CheckTemplateOptions options;
  if (std::string error; !ReadCheckTemplateOptions(line, options, error))
    return RefuseUsage(usage, error, io);

  CStreamMessageBox messages(io.err);
  std::string report;
  // Clean and Findings both print the report and differ only in status. Faulty returns 1 without
  // printing a report. Unreadable and FormatUnknown break out to status 2.
  switch (RunTemplateCheck(options.path, options.format, messages, report)) {
  case TemplateCheckOutcome::Clean:
    io.out << report << '\n';
    return 0;
  case TemplateCheckOutcome::Findings:
    io.out << report << '\n';
    return 1;
  case TemplateCheckOutcome::Faulty:
    return 1;
  case TemplateCheckOutcome::Unreadable:
  case TemplateCheckOutcome::FormatUnknown:
    break;
  }
  return 2;
}
