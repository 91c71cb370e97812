// The main() of every test program. It fixes the environment first, so a test
// never reaches a proxy, never needs a display and never touches the user's
// own settings, and speaks German, however it is started. The string table
// is the shipped one from the source tree.
#include "platform/StringTable.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <unistd.h>

namespace {

void IsolateEnvironment()
{
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
    unsetenv(name);
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  // Windows are laid out on a common desktop screen rather than the offscreen
  // platform's default of 800 by 800 pixels.
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" LEXORIA_TEST_DATA_DIR "/desktop-screen.json",
         0);
  // The texts of record, whatever the developer's locale; a test of the
  // English texts asks for them itself.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "C.UTF-8", 1);
  const std::string home = std::string(LEXORIA_TEST_CONFIG_HOME) + "/" + std::to_string(getpid());
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  const std::string state = std::string(LEXORIA_TEST_STATE_HOME) + "/" + std::to_string(getpid());
  setenv("XDG_STATE_HOME", state.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
  IsolateEnvironment();
  CStringTable strings(UiLanguage::German);
  if (!strings.LoadFile(LEXORIA_SOURCE_DIR "/resources/strings.txt")) {
    std::cerr << "cannot read " LEXORIA_SOURCE_DIR "/resources/strings.txt\n";
    return 1;
  }
  InstallStringTable(&strings);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
