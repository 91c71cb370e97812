#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Whether `name` is a program on the PATH.
inline bool HaveProgram(const std::string& name)
{
  return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

// CI sets CI=true; there every reader that a test checks its output with
// must be installed.
inline bool InContinuousIntegration()
{
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// Skips the test when the program is missing, or fails it in CI.
#define REQUIRE_PROGRAM(name)                                                                      \
  do {                                                                                             \
    if (!HaveProgram(name)) {                                                                      \
      if (InContinuousIntegration())                                                               \
        FAIL() << (name) << " is not installed (scripts/install-deps.sh installs it)";             \
      GTEST_SKIP() << (name) << " is not installed (scripts/install-deps.sh installs it)";         \
    }                                                                                              \
  } while (false)
