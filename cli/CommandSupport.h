#pragma once

#include <string>

class CCommandLine;
class CImportSchema;
class IHttpClient;
class IMessageBox;
class IProfileStore;
struct CliStreams;

// The schema in force: the defaults, overlaid by the stored settings.
CImportSchema LoadStoredSchema(IProfileStore& store);

// Lets `http` introduce the program to the service as the stored settings
// say (tool, e-mail address, API key) and pace its requests accordingly.
void ApplyStoredIdentity(IHttpClient& http, IProfileStore& store);

// Starts the network layer; when it cannot start, says so through `messages`
// and returns false.
bool StartNetworkLayer(IMessageBox& messages);

// "lexoria-cli VERSION", as --version prints it.
std::string VersionLine();

// What a command says about its own use.
struct CommandUsage {
  const char* name;
  const char* synopsis;
  const char* description;
};

// Answers arguments that end a command before it runs: a usage error of the
// parser (status 2), --help or --version (status 0). Returns -1 when the
// command is to run.
int AnswerUsage(const CommandUsage& usage, const CCommandLine& line, bool parsed, CliStreams& io);

// A usage error found in the parsed values: the reason and the synopsis on
// stderr; returns 2.
int RefuseUsage(const CommandUsage& usage, const std::string& error, CliStreams& io);
