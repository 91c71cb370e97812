/*
 * Tests DecodeXmlReferences on a table of texts. The five predefined entities and decimal or
 * hexadecimal character references become UTF-8. Decoding runs once, so an escaped reference stays
 * a reference. Unknown names, unterminated references, malformed numbers and numbers that are not
 * allowed characters are all kept as written.
 */
#include "import/XmlText.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
  std::string name;
  std::string text;
  std::string decoded;
};

class DecodeXmlReferencesTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeXmlReferencesTest, DecodesOnce)
{
  EXPECT_EQ(DecodeXmlReferences(GetParam().text), GetParam().decoded);
}

// A vector is used because the fields are std::string.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeXmlReferencesTest,
    testing::ValuesIn(std::vector<DecodeCase>{
        {"FivePredefined", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"DecodedOnlyOnce", "&amp;lt; &amp;amp;", "&lt; &amp;"},
        {"DecimalAndHexToUtf8", "&#233;&#xe9;&#xE9;&#945;&#x1F600;&#65;",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xCE\xB1\xF0\x9F\x98\x80"
         "A"},
        {"LeadingZeros", "&#x000003B1;", "\xCE\xB1"},
        {"UnknownNameStays", "&nbsp; &AMP; &eacute;", "&nbsp; &AMP; &eacute;"},
        {"UnterminatedStays", "AT&T and R&D &amp", "AT&T and R&D &amp"},
        {"NotACharacterStays", "&#0; &#1; &#xD800; &#x110000; &#99999999999; &#xFFFE;",
         "&#0; &#1; &#xD800; &#x110000; &#99999999999; &#xFFFE;"},
        {"MalformedNumbersStay", "&#; &#x; &#12a; &#X41; &# 65;", "&#; &#x; &#12a; &#X41; &# 65;"},
        {"ControlCharactersOfXmlDecoded", "a&#9;b&#10;c", "a\tb\nc"},
        {"TextAroundKept", "x &amp y &amp; z&", "x &amp y & z&"},
        {"Empty", "", ""},
    }),
    CaseName<DecodeCase>);

}  // namespace
