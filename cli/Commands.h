#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class IProfileStore;

// Each command of lexoria-cli takes its arguments (after the command's name),
// the streams to use and the user's stored settings, and returns the exit
// status: 0 success, 1 a message ended the command, 2 a usage error.
struct CliStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool inIsTerminal = false;
};

using CliArgs = std::vector<std::string>;

int RunShow(const CliArgs& args, CliStreams& io, IProfileStore& store);
// `settings` prints the store's location and its values (the API key
// hidden), stores one value (--set KEY VALUE) or writes the schema's
// defaults (--reset-schema).
int RunSettings(const CliArgs& args, CliStreams& io, IProfileStore& store);
int RunConvert(const CliArgs& args, CliStreams& io, IProfileStore& store);
int RunSearch(const CliArgs& args, CliStreams& io, IProfileStore& store);
int RunCheckTemplate(const CliArgs& args, CliStreams& io, IProfileStore& store);
