/*
 * Runs the built program with --version and then --help, with every display variable removed from
 * its environment and both output streams sent to one temporary file. It checks that each run
 * exits with status zero and that the file starts with the version line or the usage line.
 */
#include "platform/Version.h"
#include "tests/support/CliProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace {

// --help and --version answer without a display: no window system is asked.
TEST(DesktopProgramOptions, HelpAndVersionPrintAndExitWithoutADisplay)
{
  CTempDir dir;
  const std::string out = dir.File("out");
  for (const auto& [option, start] :
       {std::pair<std::string, std::string>{"--version", "lexoria " LEXORIA_VERSION "\n"},
        {"--help", "Usage: lexoria [OPTIONS]\n"}}) {
    // Without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM the program has no window system to
    // reach, and 2>&1 puts any error text in the file, where the failed comparison below prints
    // it.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                ShellQuote(LEXORIA_BIN_DIR "/lexoria") + " " + option + " >" +
                                ShellQuote(out) + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << option;
    const std::string text = ReadBytes(out);
    EXPECT_EQ(text.substr(0, start.size()), start) << text;
  }
}

}  // namespace
