/*
 * Checks that SplitTemplate pulls the separator text and the entry text out of the marker blocks
 * of a template file. One parameterised test runs every SplitCase row and compares both parts, and
 * CaseName names each run after the row. The rows lay down the rules. Text outside blocks is
 * dropped, and markers match only in their exact case. A begin marker inside an open block is
 * plain text. Several blocks of one kind are joined with " and ". An unfinished block after a
 * complete one is dropped, and text between markers is kept byte for byte, CR LF included.
 */
#include "core/TemplateFile.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// One row: the whole file text and the separator and entry SplitTemplate must return for it; name
// labels the generated test, so it must be unique in the suite.
struct SplitCase {
  std::string name;
  std::string fileText;
  std::string separator;
  std::string entry;
};

class SplitTemplateTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTemplateTest, CollectsSeparatorAndTemplateBlocks)
{
  // The file is split once and both fields are checked, so a failing row shows whether the
  // separator block, the template block or both came out wrong.
  const CTemplateParts parts = SplitTemplate(GetParam().fileText);
  EXPECT_EQ(parts.m_strSeparator, GetParam().separator);
  EXPECT_EQ(parts.m_strTemplate, GetParam().entry);
}

// Joining keeps empty blocks: in FirstOfTwoBlocksEmpty the empty first block plus " and " plus "B"
// gives " and B", while a single empty block gives an empty entry; a block whose end marker is
// missing yields nothing, and EndBeforeBegin yields nothing because no begin marker precedes an
// end marker.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SplitTemplateTest,
    ::testing::ValuesIn(std::vector<SplitCase>{
        {"WellFormedWithDescription",
         "A BibTeX template.\n<BeginSeparator> and <EndSeparator>\n"
         "<BeginTemplate>\n@article{###KEY###}\n<EndTemplate>\ntrailing note\n",
         " and ", "\n@article{###KEY###}\n"},
        {"TemplateBeforeSeparator", "<BeginTemplate>T<EndTemplate><BeginSeparator>; <EndSeparator>",
         "; ", "T"},
        {"OneLineBlockHasNoLineBreak", "<BeginTemplate>###TI###<EndTemplate>\n", "", "###TI###"},
        {"TwoTemplateBlocksJoined", "<BeginTemplate>A<EndTemplate>x<BeginTemplate>B<EndTemplate>",
         "", "A and B"},
        {"FirstOfTwoBlocksEmpty", "<BeginTemplate><EndTemplate><BeginTemplate>B<EndTemplate>", "",
         " and B"},
        {"TwoSeparatorBlocksJoined",
         "<BeginSeparator>;<EndSeparator><BeginSeparator>,<EndSeparator><BeginTemplate>T<EndTemplate>",
         "; and ,", "T"},
        {"UnfinishedBlockAfterGoodOneDropped",
         "<BeginTemplate>A<EndTemplate><BeginTemplate>B never ends", "", "A"},
        {"BeginInsideBlockIsText", "<BeginTemplate>a<BeginTemplate>b<EndTemplate>c<EndTemplate>",
         "", "a<BeginTemplate>b"},
        {"SeparatorInsideTemplateStaysInEntry",
         "<BeginTemplate>x<BeginSeparator>, <EndSeparator>y<EndTemplate>", ", ",
         "x<BeginSeparator>, <EndSeparator>y"},
        {"CrLfKeptAsGiven", "<BeginTemplate>\r\nA\r\n<EndTemplate>", "", "\r\nA\r\n"},
        {"NoSeparatorBlock", "<BeginTemplate>T<EndTemplate>", "", "T"},
        // Faulty templates: the template text comes out empty.
        {"NoTemplateBlock", "<BeginSeparator> and <EndSeparator>", " and ", ""},
        {"SingleEmptyBlock", "<BeginTemplate><EndTemplate>", "", ""},
        {"TemplateNeverEnds", "<BeginTemplate>@article{###KEY###}\n", "", ""},
        {"EndBeforeBegin", "<EndTemplate>T<BeginTemplate>", "", ""},
        {"MarkersInOtherCase", "<BEGINTEMPLATE>T<ENDTEMPLATE><beginseparator>,<endseparator>", "",
         ""},
        {"EmptyFile", "", "", ""},
    }),
    CaseName<SplitCase>);

}  // namespace
