/*
 * Runs the lexoria-cli binary through the shell and returns its exit code and output. Every
 * argument is shell-quoted, XDG_CONFIG_HOME is set when a config home is given, and stdout and
 * stderr are redirected to files in workDir, which are then read back.
 */
#include "tests/support/CliProcess.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <sys/wait.h>

// Wraps the argument in single quotes. Each embedded quote becomes '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& arg)
{
  std::string quoted = "'";
  for (const char c : arg)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CliProcessResult RunCliProcess(const std::vector<std::string>& args, const std::string& workDir,
                               const std::string& configHome)
{
  std::string command;
  if (!configHome.empty())
    command = "env XDG_CONFIG_HOME=" + ShellQuote(configHome) + " ";
  command += ShellQuote(LEXORIA_BIN_DIR "/lexoria-cli");
  // Appended piece by piece: GCC 12 at -O3 takes `" " + std::string` for an
  // overlapping copy (-Wrestrict).
  for (const std::string& arg : args) {
    command += ' ';
    command += ShellQuote(arg);
  }
  // These files are overwritten on each run in the same folder, and workDir must already exist.
  const std::string out = workDir + "/stdout";
  const std::string err = workDir + "/stderr";
  command += " >" + ShellQuote(out) + " 2>" + ShellQuote(err);
  const int status = std::system(command.c_str());
  CliProcessResult result;
  // The exit code is -1 when the process did not exit normally, for example when a signal ended
  // it.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(out);
  result.err = ReadBytes(err);
  return result;
}
