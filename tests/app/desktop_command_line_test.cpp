/*
 * Checks AnswerDesktopCommandLine over a table of argument lists: the status it returns, how its
 * output starts, and that it writes exactly when output is expected. A nullopt status marks
 * arguments left to the window.
 */
#include "app/DesktopCommandLine.h"
#include "platform/Version.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
  std::string name;
  std::vector<std::string> args;
  std::optional<int> status;
  // The expected start of the output; empty means no output at all.
  std::string outStart;
};

class DesktopCommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(DesktopCommandLineTest, AnswersTextOptionsAndLeavesTheRestToTheWindow)
{
  std::ostringstream out;
  EXPECT_EQ(AnswerDesktopCommandLine(GetParam().args, out), GetParam().status);
  // A prefix check, so the version case beside Qt options checks only "lexoria ".
  EXPECT_EQ(out.str().substr(0, GetParam().outStart.size()), GetParam().outStart);
  // Without this, an empty outStart would pass any output, since its prefix check is always true.
  EXPECT_EQ(out.str().empty(), GetParam().outStart.empty()) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopCommandLineTest,
    testing::ValuesIn(std::vector<Case>{
        {"Nothing", {}, std::nullopt, ""},
        {"Help", {"--help"}, 0, "Usage: lexoria [OPTIONS]\n"},
        {"ShortHelp", {"-h"}, 0, "Usage: lexoria [OPTIONS]\n"},
        {"Version", {"--version"}, 0, "lexoria " LEXORIA_VERSION "\n"},
        {"QtOptionsOpenTheWindow",
         {"-platform", "offscreen", "-style", "Fusion"},
         std::nullopt,
         ""},
        {"VersionBesideQtOptions", {"-platform", "offscreen", "--version"}, 0, "lexoria "},
    }),
    CaseName<Case>);

}  // namespace
