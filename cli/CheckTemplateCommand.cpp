#include "cli/Commands.h"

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
    "\n"
    "Exit status: 0 no problem found, 1 problems found (or the file has no\n"
    "template block), 2 a usage error or a file that cannot be read.\n";

struct CheckTemplateOptions {
  std::string path;
  std::optional<TemplateFormat> format;
  bool help = false;
};

bool ParseCheckTemplateArgs(const CliArgs& args, CheckTemplateOptions& options, std::string& error)
{
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    if (arg == "--format") {
      if (i + 1 == args.size()) {
        error = "--format needs a value";
        return false;
      }
      options.format = ParseTemplateFormat(args[++i]);
      if (!options.format) {
        error = "unknown format '" + args[i] + "'";
        return false;
      }
      continue;
    }
    if (arg.starts_with("-") || !options.path.empty()) {
      error = "unknown argument '" + arg + "'";
      return false;
    }
    options.path = arg;
  }
  if (options.path.empty())
    error = "give the template file";
  return error.empty();
}

}  // namespace

int RunCheckTemplate(const CliArgs& args, CliStreams& io)
{
  CheckTemplateOptions options;
  std::string error;
  const bool parsed = ParseCheckTemplateArgs(args, options, error);
  const CommandUsage usage{"check-template", kCheckTemplateSynopsis, kCheckTemplateDescription};
  if (const int status = AnswerUsage(usage, parsed, error, options.help, io); status >= 0)
    return status;

  CStreamMessageBox messages(io.err);
  std::string report;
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
