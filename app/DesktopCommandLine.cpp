/*
 * Answers --help and --version before any window opens, by running a QCommandLineParser over the
 * given arguments with a fixed program name put first. Options it does not know pass through
 * without a message, and nothing is returned, so the caller goes on to open the window.
 */
#include "app/DesktopCommandLine.h"

#include "platform/Version.h"

#include <QCommandLineParser>
#include <QStringList>

#include <ostream>

namespace {

constexpr const char* kHelp =
    "Usage: lexoria [OPTIONS]\n"
    "\n"
    "Opens Lexoria's main window, which turns a PubMed article (fetched by its\n"
    "PMID or read from a saved Medline file) into an entry of a bibliography file\n"
    "through a template, and searches PubMed for articles.\n"
    "\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n"
    "\n"
    "Qt's own options, such as -platform or -style, are understood as well.\n"
    "lexoria-cli does the same work on the command line.\n";

}  // namespace

std::optional<int> AnswerDesktopCommandLine(const std::vector<std::string>& args, std::ostream& out)
{
  QCommandLineParser parser;
  // With single-dash words read as long options, "-version" and "-help" match too, and a word such
  // as "-platform" stays one option instead of being split into letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOptions({help, version});
  // The parser takes the first entry as the program name, so a fixed name goes first and each item
  // of `args` is read as an argument.
  QStringList arguments(QStringLiteral("lexoria"));
  for (const std::string& arg : args)
    arguments << QString::fromLocal8Bit(arg.data(), static_cast<qsizetype>(arg.size()));
  // Unknown options are Qt's; their errors are not ours to report.
  parser.parse(arguments);
  // Help is checked before version, so when both are given only the help text is printed.
  if (parser.isSet(help)) {
    out << kHelp;
    return 0;
  }
  if (parser.isSet(version)) {
    out << "lexoria " << LEXORIA_VERSION << '\n';
    return 0;
  }
  return std::nullopt;
}
