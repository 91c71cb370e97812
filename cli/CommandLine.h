#pragma once

#include "cli/Commands.h"

#include <QCommandLineParser>

#include <initializer_list>
#include <string>
#include <vector>

// One option of a command: its names without dashes, and the name of its
// value for an option that takes one.
struct OptionSpec {
  std::vector<std::string> names;
  std::string valueName;
};

// A command's arguments read by QCommandLineParser, with -h/--help and
// --version on every command. Values come back as the bytes given, whatever
// their encoding; usage errors are named the way lexoria-cli names them.
class CCommandLine {
public:
  explicit CCommandLine(std::initializer_list<OptionSpec> options);

  // False on a usage error; Error() then says why.
  bool Parse(const CliArgs& args);
  const std::string& Error() const { return m_error; }
  // The argument that was not understood, when Error() is about one.
  const std::string& UnknownArgument() const { return m_unknown; }

  bool HelpWanted() const;
  bool VersionWanted() const;
  bool IsSet(const std::string& name) const;
  // The value given last; empty when the option is not set.
  std::string Value(const std::string& name) const;
  std::size_t Count(const std::string& name) const;
  std::vector<std::string> Positional() const;

private:
  std::string FindGiven(const QString& name) const;
  bool TakesValue(const std::string& arg) const;

  QCommandLineParser m_parser;
  std::vector<OptionSpec> m_options;
  CliArgs m_args;
  std::string m_error;
  std::string m_unknown;
};
