/*
 * Holds helpers that every lexoria-cli command shares: loading the stored schema and service
 * identity, starting the network layer, and answering arguments that end a command before it runs.
 * AnswerUsage is meant to be called right after CCommandLine::Parse. It returns a status for the
 * caller to return at once, or -1 to go on.
 */
#include "cli/CommandSupport.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "platform/CurlHttpClient.h"
#include "platform/MessageBox.h"
#include "platform/ProfileStore.h"
#include "platform/StringTable.h"
#include "platform/Version.h"
#include "settings/ImportSchema.h"
#include "settings/ServiceIdentity.h"

#include <ostream>

namespace {

// "lexoria-cli COMMAND: ERROR", the command's synopsis and a pointer to its help.
void PrintUsageError(std::ostream& err, const std::string& command, const std::string& error,
                     const std::string& synopsis)
{
  err << "lexoria-cli " << command << ": " << error << '\n'
      << synopsis << "Try 'lexoria-cli " << command << " --help'.\n";
}

}  // namespace

CImportSchema LoadStoredSchema(IProfileStore& store)
{
  // Defaults are set before Load, so the stored settings are laid over them.
  CImportSchema schema;
  schema.SetDefaults();
  schema.Load(store);
  return schema;
}

void ApplyStoredIdentity(IHttpClient& http, IProfileStore& store)
{
  CServiceIdentity identity;
  identity.Load(store);
  http.SetEtiquette(identity.Etiquette());
}

bool StartNetworkLayer(IMessageBox& messages)
{
  if (InitNetworkLayer())
    return true;
  ShowError(messages, LoadResString(IDS_SOCKETS_INIT_FAILED));
  return false;
}

std::string VersionLine()
{
  return std::string("lexoria-cli ") + LEXORIA_VERSION + "\n";
}

int AnswerUsage(const CommandUsage& usage, const CCommandLine& line, bool parsed, CliStreams& io)
{
  // A parse failure takes precedence over --help and --version, so "--help --bogus" prints the
  // usage error and returns 2.
  if (!parsed)
    return RefuseUsage(usage, line.Error(), io);
  if (line.HelpWanted()) {
    io.out << usage.synopsis << usage.description;
    return 0;
  }
  if (line.VersionWanted()) {
    io.out << VersionLine();
    return 0;
  }
  // -1 cannot be a status of its own, since every status returned here is 0 or 2.
  return -1;
}

int RefuseUsage(const CommandUsage& usage, const std::string& error, CliStreams& io)
{
  PrintUsageError(io.err, usage.name, error, usage.synopsis);
  return 2;
}
