/*
 * Implements the settings command. With no arguments it prints the store's location and then each
 * value of the import schema, the main settings and the service identity as Section/Key lines.
 * --set writes one value into the section whose object knows the key, and --reset-schema saves the
 * schema's defaults. The arguments are rewritten before parsing so that a --set value may begin
 * with a dash, and usage errors print the usage text and exit with 2.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "cli/CommandSupport.h"
#include "cli/RecordPrinter.h"
#include "platform/ProfileStore.h"
#include "platform/QtProfileStore.h"
#include "settings/ImportSchema.h"
#include "settings/MainSettings.h"
#include "settings/ServiceIdentity.h"

#include <charconv>
#include <ostream>

namespace {

constexpr const char* kUsage =
    "Usage: lexoria-cli settings                  print where the settings live and all 30 values\n"
    "       lexoria-cli settings --set KEY VALUE  store one value (a key of Schema or Settings)\n"
    "       lexoria-cli settings --reset-schema   store the 23 default values of Schema\n"
    "       lexoria-cli settings --help | --version\n"
    "\n"
    "Values are printed as Section/Key, a tab, the value, with \\\\, \\t, \\r and \\n\n"
    "standing for a backslash, tab, carriage return and line feed. A stored API key\n"
    "is not shown: its line says only whether one is set.\n"
    "\n"
    "NCBI asks every program to give an e-mail address with its requests\n"
    "(--set Email ADDRESS); with an API key of your NCBI account (--set ApiKey KEY)\n"
    "it allows 10 instead of 3 requests a second.\n";

// Stands for a stored secret in the listing.
constexpr const char* kHiddenValue = "(set, not shown)";

int UsageError(CliStreams& io, const std::string& problem)
{
  io.err << "lexoria-cli settings: " << problem << "\n\n" << kUsage;
  return 2;
}

void PrintValue(std::ostream& out, const char* section, const std::string& key,
                const std::string& value)
{
  out << section << '/' << key << '\t' << EscapeFieldValue(value) << '\n';
}

int Print(CliStreams& io, IProfileStore& store)
{
  CImportSchema schema;
  // Defaults are set before Load, so the listing starts from them rather than from an unset
  // schema.
  schema.SetDefaults();
  schema.Load(store);
  CMainSettings settings;
  settings.Load(store);

  io.out << "Location\t" << EscapeFieldValue(store.Location()) << '\n';
  for (const std::string& key : CImportSchema::KeyNames())
    PrintValue(io.out, CImportSchema::SectionName(), key, *schema.Member(key));
  for (const std::string& key : CMainSettings::TextKeyNames())
    PrintValue(io.out, CMainSettings::SectionName(), key, *settings.TextMember(key));
  PrintValue(io.out, CMainSettings::SectionName(), CMainSettings::ImportFormatKey(),
             std::to_string(settings.m_nImportFormat));
  CServiceIdentity identity;
  identity.Load(store);
  // Identity keys are listed under the main settings section, where Set also writes them. A
  // non-empty API key is replaced by kHiddenValue, and an empty one prints empty, so the line
  // shows whether one is set.
  for (const std::string& key : CServiceIdentity::KeyNames()) {
    std::string value = *identity.Member(key);
    if (key == CServiceIdentity::ApiKeyName() && !value.empty())
      value = kHiddenValue;
    PrintValue(io.out, CMainSettings::SectionName(), key, value);
  }
  return 0;
}

int Set(CliStreams& io, IProfileStore& store, const std::string& key, const std::string& value)
{
  CImportSchema schema;
  // The key is tried against the schema, the text settings, the identity and finally ImportFormat,
  // in that order, and the first object that knows it decides the section.
  if (schema.Member(key) != nullptr) {
    store.WriteProfileString(CImportSchema::SectionName(), key, value);
    return 0;
  }
  CMainSettings settings;
  if (settings.TextMember(key) != nullptr) {
    store.WriteProfileString(CMainSettings::SectionName(), key, value);
    return 0;
  }
  CServiceIdentity identity;
  if (identity.Member(key) != nullptr) {
    store.WriteProfileString(CMainSettings::SectionName(), key, value);
    return 0;
  }
  if (key == CMainSettings::ImportFormatKey()) {
    int number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    // Rejects empty text, overflow and trailing characters. For "12x" parsing stops at 'x', so
    // stop != end, and "+5" fails because from_chars takes no plus sign.
    if (value.empty() || error != std::errc() || stop != end)
      return UsageError(io, "ImportFormat takes an integer, not '" + value + "'");
    store.WriteProfileInt(CMainSettings::SectionName(), key, number);
    return 0;
  }
  return UsageError(io, "unknown key '" + key + "'");
}

}  // namespace

int RunSettings(const CliArgs& args, CliStreams& io, IProfileStore& store)
{
  if (args.empty())
    return Print(io, store);
  // After "--set KEY" everything is a value, even one that starts with a dash.
  CliArgs given = args;
  // {"--set", "Email", "-x"} becomes {"--set", "Email", "--", "-x"}, so "-x" is parsed as a
  // positional value. With only a key nothing is inserted, and the count check below refuses the
  // call.
  if (given[0] == "--set" && given.size() > 2)
    given.insert(given.begin() + 2, "--");
  CCommandLine line({{{"set"}, "KEY"}, {{"reset-schema"}, {}}});
  if (!line.Parse(given)) {
    if (!line.UnknownArgument().empty())
      return UsageError(io, "unknown option '" + line.UnknownArgument() + "'");
    // Any other parse failure is reported as --set missing its key.
    return UsageError(io, "--set takes a key and a value");
  }
  if (line.HelpWanted()) {
    io.out << kUsage;
    return 0;
  }
  if (line.VersionWanted()) {
    io.out << VersionLine();
    return 0;
  }
  const std::vector<std::string> values = line.Positional();
  if (line.IsSet("reset-schema")) {
    // --reset-schema must stand alone, with no --set and no positional value.
    if (!values.empty() || line.IsSet("set"))
      return UsageError(io, "--reset-schema takes no arguments");
    CImportSchema schema;
    schema.SetDefaults();
    schema.Save(store);
    return 0;
  }
  if (line.IsSet("set")) {
    if (values.size() != 1)
      return UsageError(io, "--set takes a key and a value");
    return Set(io, store, line.Value("set"), values.front());
  }
  // Reached when arguments were given but neither option was set, and the first positional one is
  // named.
  return UsageError(io, "unknown option '" + values.front() + "'");
}
