#include "cli/CommandLine.h"

#include <QStringList>

#include <algorithm>

namespace {

// Latin-1 maps each byte to one character and back, so an argument keeps its
// bytes through the parser whatever its encoding.
QString FromBytes(const std::string& bytes)
{
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text)
{
  return text.toLatin1().toStdString();
}

QStringList ToQStrings(const std::vector<std::string>& list)
{
  QStringList result;
  for (const std::string& item : list)
    result << FromBytes(item);
  return result;
}

}  // namespace

CCommandLine::CCommandLine(std::initializer_list<OptionSpec> options) : m_options(options)
{
  m_options.push_back({{"h", "help"}, {}});
  m_options.push_back({{"version"}, {}});
  // "-name" is the option "name", as "--name" is, not a row of short options.
  m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const OptionSpec& option : m_options)
    m_parser.addOption(
        QCommandLineOption(ToQStrings(option.names), QString(), FromBytes(option.valueName)));
}

bool CCommandLine::Parse(const CliArgs& args)
{
  m_args = args;
  m_error.clear();
  m_unknown.clear();
  // The parser takes the program's name first.
  if (m_parser.parse(QStringList(QStringLiteral("lexoria-cli")) + ToQStrings(args)))
    return true;

  const QStringList unknown = m_parser.unknownOptionNames();
  if (unknown.isEmpty() && !args.empty() && TakesValue(args.back())) {
    m_error = args.back() + " needs a value";
    return false;
  }
  // An unknown option, or a value given to an option that takes none.
  m_unknown = unknown.isEmpty() ? FindGiven({}) : FindGiven(unknown.front());
  m_error = "unknown argument '" + m_unknown + "'";
  return false;
}

// The argument as given that names option `name` ("--name", "-name", with or
// without "=value"); with no name, the first "--flag=value".
std::string CCommandLine::FindGiven(const QString& name) const
{
  for (const std::string& arg : m_args) {
    const std::size_t dashes = arg.rfind("--", 0) == 0 ? 2 : arg.rfind('-', 0) == 0 ? 1 : 0;
    if (dashes == 0)
      continue;
    const std::string given = arg.substr(dashes, arg.find('=') - dashes);
    if (name.isEmpty() ? arg.find('=') != std::string::npos : FromBytes(given) == name)
      return arg;
  }
  return name.isEmpty() ? std::string() : "--" + ToBytes(name);
}

// Whether `arg` is exactly the name of an option that takes a value.
bool CCommandLine::TakesValue(const std::string& arg) const
{
  return std::any_of(m_options.begin(), m_options.end(), [&arg](const OptionSpec& option) {
    if (option.valueName.empty())
      return false;
    return std::any_of(option.names.begin(), option.names.end(),
                       [&arg](const std::string& n) { return arg == "--" + n || arg == "-" + n; });
  });
}

bool CCommandLine::HelpWanted() const
{
  return m_parser.isSet(QStringLiteral("help"));
}

bool CCommandLine::VersionWanted() const
{
  return m_parser.isSet(QStringLiteral("version"));
}

bool CCommandLine::IsSet(const std::string& name) const
{
  return m_parser.isSet(FromBytes(name));
}

std::string CCommandLine::Value(const std::string& name) const
{
  return ToBytes(m_parser.value(FromBytes(name)));
}

std::size_t CCommandLine::Count(const std::string& name) const
{
  // The parser lists an option once for each time it was given, under the
  // name it was given by.
  const auto names = [](const OptionSpec& option, const std::string& n) {
    return std::find(option.names.begin(), option.names.end(), n) != option.names.end();
  };
  const auto option = std::find_if(m_options.begin(), m_options.end(),
                                   [&](const OptionSpec& o) { return names(o, name); });
  if (option == m_options.end())
    return 0;
  const QStringList given = m_parser.optionNames();
  return static_cast<std::size_t>(std::count_if(
      given.begin(), given.end(), [&](const QString& g) { return names(*option, ToBytes(g)); }));
}

std::vector<std::string> CCommandLine::Positional() const
{
  std::vector<std::string> result;
  for (const QString& arg : m_parser.positionalArguments())
    result.push_back(ToBytes(arg));
  return result;
}
