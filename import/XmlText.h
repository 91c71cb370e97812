#pragma once

#include <string>
#include <string_view>

// The text with its character references written out: &amp; &lt; &gt; &quot;
// &apos; and numeric references (&#233; &#xE9;) become the characters they
// stand for, in UTF-8. A reference that is unknown, unterminated or names no
// character allowed in XML stays as it stands. One pass over the text.
std::string DecodeXmlReferences(std::string_view text);

// Appends the text with its character references written out, as above.
void AppendDecodedXml(std::string& out, std::string_view text);
