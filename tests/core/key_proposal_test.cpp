/*
 * Checks ProposeFreeKey on target texts. A key with no whole-word match in the target comes back
 * unchanged. Matching ignores case, and a longer word or a trailing non-ASCII byte sequence does
 * not count as a match. A key that is held gets the first free letter suffix, running a to z and
 * then aa, and an empty key stays empty.
 */
#include "core/KeyProposal.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeyCase {
  std::string name;
  std::string key;
  std::string target;
  std::string proposed;
};

class ProposeFreeKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ProposeFreeKeyTest, Proposes)
{
  EXPECT_EQ(ProposeFreeKey(GetParam().key, GetParam().target), GetParam().proposed);
}

// Builds one entry opening per letter from from to to, both included. 'a' to 'z' takes all 26
// one-letter suffixes, so the next proposal must use two letters.
std::string Suffixed(const std::string& key, char from, char to)
{
  std::string text;
  for (char c = from; c <= to; ++c)
    text += "@article{" + key + c + ",\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProposeFreeKeyTest,
    testing::ValuesIn(std::vector<KeyCase>{
        {"NewFile", "Smith2001", "", "Smith2001"},
        {"KeyHeld", "Smith2001", "@article{Smith2001,\n", "Smith2001a"},
        {"OtherCaseCounts", "Smith2001", "@article{SMITH2001,\n", "Smith2001a"},
        {"FirstFreeLetter", "Smith2001", "Smith2001 Smith2001a; Smith2001b", "Smith2001c"},
        {"PartOfALongerWordIsFree", "Smith2001", "Smith2001x xSmith2001 Smith2001_1", "Smith2001"},
        {"AfterZComesAa", "Li2001", "Li2001 " + Suffixed("Li2001", 'a', 'z'), "Li2001aa"},
        {"NonAsciiLettersEndNoWord", "M\xC3\xBCller2017", "[M\xC3\xBCller2017]",
         "M\xC3\xBCller2017a"},
        {"EmptyKeyStays", "", "anything", ""},
    }),
    CaseName<KeyCase>);

}  // namespace
