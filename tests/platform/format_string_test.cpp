/*
 * Checks FormatOneString against a table of template and value pairs. Only the first %s takes the
 * value, and %% collapses to one percent sign. Every other directive and a lone trailing percent
 * stay as written. The inserted value is copied in as is and is not scanned again.
 */
#include "record/FormatString.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* name;
  std::string format;
  std::string value;
  std::string expected;
};

class FormatOneStringTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatOneStringTest, FillsOnlyTheFirstTextDirective)
{
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatOneString(c.format, c.value), c.expected);
}

// In DoubledPercentBeforeS the %% pair is consumed first, so the s after it is plain text and the
// later %s takes the value.
const FormatCase kCases[] = {
    {"ValueReplacesDirective", "id=%s&retmode=xml", "12345", "id=12345&retmode=xml"},
    {"NoDirectiveKeepsTemplate", "https://host/page", "12345", "https://host/page"},
    {"EmptyValueRemovesDirective", "term=%s", "", "term="},
    {"DoubledPercentBecomesOne", "a%%b=%s", "x", "a%b=x"},
    {"SecondDirectiveStaysLiteral", "%s and %s", "x", "x and %s"},
    {"OtherDirectivesStayLiteral", "%d %n %s %x", "v", "%d %n v %x"},
    {"TrailingPercentStays", "100%", "v", "100%"},
    {"ValueIsNotReinterpreted", "<%s>", "%s%%", "<%s%%>"},
    {"DoubledPercentBeforeS", "%%s %s", "v", "%s v"},
};

// The lambda names each instance after the row's name field, so a failure points straight at its
// case.
INSTANTIATE_TEST_SUITE_P(Cases, FormatOneStringTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
