/*
 * Runs the command-line tool. It first installs the string table for the environment's language
 * and recovers an unfinished append. It then parses only the program's own options, help and
 * version, which come before the command. The first positional argument picks a command from
 * kCommands by exact name, and that command's function gets every later argument as raw bytes,
 * along with the standard streams and a Qt profile store. Usage errors go to stderr with the usage
 * text and exit code 2.
 */
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "platform/FileAppender.h"
#include "platform/ProgramPaths.h"
#include "platform/QtProfileStore.h"
#include "platform/StringTable.h"

#include <QCommandLineParser>
#include <QStringList>

#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// Printed to stdout for --help, and to stderr after each usage error.
constexpr const char* kUsage =
    "Usage: lexoria-cli COMMAND [OPTIONS]\n"
    "  or:  lexoria-cli --help | --version\n"
    "\n"
    "Commands:\n"
    "  show      print the record read from a Medline file, an ESummary file or PubMed\n"
    "  convert   turn a record into an entry through a template and append it\n"
    "  search    search PubMed and list the hits\n"
    "  settings  print or change the stored settings\n"
    "  check-template  check a template with tricky records\n"
    "\n"
    "'lexoria-cli COMMAND --help' describes a command.\n";

// One row of the dispatch table: the exact, case-sensitive name typed on the command line, and the
// function whose return value becomes the exit code.
struct Command {
  const char* name;
  int (*run)(const CliArgs&, CliStreams&, IProfileStore&);
};

constexpr Command kCommands[] = {
    {"show", RunShow},
    {"convert", RunConvert},
    {"search", RunSearch},
    {"settings", RunSettings},
    {"check-template", RunCheckTemplate},
};

// The argument as given that the parser did not know.
std::string UnknownOption(const QCommandLineParser& parser, int argc, char** argv)
{
  // Only the first unknown name is searched for. An argument matches when it starts with at least
  // one dash and its name, up to an '=' or to its end, equals that name: for "--colour=red" the
  // start is 2 and the name "colour", so the whole "--colour=red" is returned.
  const QStringList unknown = parser.unknownOptionNames();
  for (int i = 1; i < argc && !unknown.isEmpty(); ++i) {
    const std::string arg = argv[i];
    const std::size_t start = arg.find_first_not_of('-');
    if (start != 0 && start != std::string::npos &&
        QString::fromLatin1(arg.substr(start, arg.find('=') - start)) == unknown.front())
      return arg;
  }
  // When no argument matches, the first argument is shown instead.
  return argv[1];
}

}  // namespace

int main(int argc, char** argv)
{
  // Unties the C++ standard streams from C stdio so that they buffer on their own; C stdio output
  // must not be mixed with them afterwards.
  std::ios::sync_with_stdio(false);
  const CStringTable strings = CStringTable::Shipped(LanguageFromEnvironment());
  // The table is a local of main, so the installed pointer stays valid while any command runs.
  InstallStringTable(&strings);
  // An append that an earlier run did not finish is undone before anything else.
  CFileAppender(ProgramStateDir()).RecoverInterrupted();
  // Options before the command are the program's own; from the command on,
  // the arguments are the command's.
  QCommandLineParser parser;
  // After the first positional argument every later one is positional, dashes or not, so a
  // command's own options never reach this parser.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  // A word after a single dash is one long option: "-help" is read as "--help", not as -h -e -l
  // -p.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOptions({help, version});
  QStringList arguments;
  // fromLatin1 maps each byte to one character, so the arguments keep argv's count and order.
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLatin1(argv[i]);

  // Any option before the command other than help or version fails the parse.
  if (!parser.parse(arguments)) {
    std::cerr << "lexoria-cli: unknown option '" << UnknownOption(parser, argc, argv) << "'\n\n"
              << kUsage;
    return 2;
  }
  if (parser.isSet(help)) {
    std::cout << kUsage;
    return 0;
  }
  if (parser.isSet(version)) {
    std::cout << VersionLine();
    return 0;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) {
    std::cerr << kUsage;
    return 2;
  }
  // The command's name and arguments, as the bytes given.
  const int first = argc - static_cast<int>(positional.size());
  // The command's index in argv is first: for "lexoria-cli show 1 2" argc is 4 and there are 3
  // positionals, so first is 1. The last field says whether stdin is a terminal.
  CliStreams io{std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0};
  CQtProfileStore store;
  // A linear search compares the command name byte for byte against each name in the table.
  for (const Command& command : kCommands)
    if (argv[first] == std::string(command.name))
      return command.run(CliArgs(argv + first + 1, argv + argc), io, store);
  std::cerr << "lexoria-cli: unknown command '" << argv[first] << "'\n\n" << kUsage;
  return 2;
}
