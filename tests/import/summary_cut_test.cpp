// ParseSummary cuts all fields in one pass, looking markers up by their first
// bytes; here its records are compared with the ones that plain searches,
// field after field, give for documents and schemas made to trip it: markers
// across the edges of 16-, 32- and 64-byte blocks, markers that share their
// first 16 bytes, are shorter than 16 or longer than 32, begin with a byte
// from 0x80 up or hold a NUL, and documents that end inside a marker.
#include "record/ArticleRecord.h"
#include "import/DoiLink.h"
#include "import/ImportTools.h"
#include "import/SummaryFields.h"
#include "import/XmlText.h"
#include "settings/ImportSchema.h"
#include "tests/support/RecordBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The record as searching the document once per field gives it: each value
// runs from a start marker to the next end marker after it, and the search
// for the next start begins at that end marker.
CArticleRecord CutFieldByField(const std::string& document, const CImportSchema& schema,
                               const std::string& separator)
{
  CArticleRecord record;
  for (const SummaryField& row : kSummaryFields) {
    const std::string& start = schema.*row.start;
    const std::string& end = schema.*row.end;
    std::string& value = record.*row.field;
    if (start.empty() || end.empty())
      continue;
    bool first = true;
    for (std::size_t at = document.find(start); at != std::string::npos;
         at = document.find(start, at)) {
      const std::size_t valueStart = at + start.size();
      at = document.find(end, valueStart);
      if (at == std::string::npos)
        break;
      if (!first)
        value += separator;
      first = false;
      value += DecodeXmlReferences(document.substr(valueStart, at - valueStart));
    }
  }
  record.m_strYear = record.m_strYear.substr(0, 4);
  record.m_strCiteKey = CImportTools().MakeCiteKey(record.m_strAuthors, record.m_strYear, ",");
  record.m_strURL = DoiLink(record.m_strURL);
  if (record.m_strTitle.size() > 1 && record.m_strTitle.back() == '.')
    record.m_strTitle.pop_back();
  return record;
}

// Markers for the schemas and pieces for the documents.
const std::vector<std::string> kMarkers = {
    "<Item Name=\"Author\" Type=\"String\">",
    "<Item Name=\"Author\" Type=\"Strin\">",  // the same first 16 bytes and more
    "<Item Name=\"AuthorList\" Type=\"List\">",
    "</Item>",
    "</Item",
    "<a>",
    "</a>",
    "<",
    ">",
    "&",
    "0123456789abcdef",                   // 16 bytes
    "0123456789abcdefX",                  // 17
    "0123456789abcdef0123456789abcdef",   // 32
    "0123456789abcdef0123456789abcdefY",  // 33
    "0123456789abcdef0123456789abcdeY",   // 32, the last byte differs
    "0123456789abcdefX123456789abcdefY",  // 33, byte 16 differs
    "\xC3\xA9",
    "\xC3\xA9t\xC3\xA9",
    "x\0y"s,
    "\0z"s,
    // A document ending in "a" has a NUL after it in memory, not in the text.
    "a\0"s,
    "0123456789abcdefa\0"s,
    "aa",
    "aaa",
};

// Bytes between the markers: references, parts of markers, UTF-8, NUL.
const std::vector<std::string> kFiller = {
    "a",          "aa",     " ",
    "&amp;",      "&#233;", "&lt;/Item&gt;",
    "&",          "<",      "<Item Name=\"",
    "0123456789", "\xC3",   "\xC3\xA9",
    "x",          "\0"s,    ".",
    "2002 Aug",   "10.1/x",
};

// A small generator of the same numbers on every run.
class CSequence {
public:
  explicit CSequence(std::uint32_t seed) : m_state(seed * 2654435761u + 1) {}

  std::size_t Below(std::size_t bound)
  {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state % bound;
  }

private:
  std::uint32_t m_state;
};

CImportSchema MakeSchema(CSequence& numbers)
{
  CImportSchema schema;
  schema.SetDefaults();
  for (const SummaryField& row : kSummaryFields) {
    // A third of the fields keep their default markers, a few lose one.
    if (numbers.Below(3) != 0)
      schema.*row.start = kMarkers[numbers.Below(kMarkers.size())];
    if (numbers.Below(3) != 0)
      schema.*row.end = kMarkers[numbers.Below(kMarkers.size())];
    if (numbers.Below(10) == 0)
      (numbers.Below(2) == 0 ? schema.*row.start : schema.*row.end).clear();
  }
  return schema;
}

// Markers of `schema` and of the pool, whole or cut short, with filler
// between them, the marker bytes placed across block edges now and then.
std::string MakeDocument(CSequence& numbers, const CImportSchema& schema)
{
  std::vector<std::string> markers = kMarkers;
  for (const SummaryField& row : kSummaryFields) {
    markers.push_back(schema.*row.start);
    markers.push_back(schema.*row.end);
  }
  std::string document;
  const std::size_t pieces = numbers.Below(40);
  for (std::size_t i = 0; i < pieces; ++i) {
    switch (numbers.Below(4)) {
    case 0:
      document += kFiller[numbers.Below(kFiller.size())];
      break;
    case 1: {
      // Up to a block edge or a byte or two before, so that the next
      // marker straddles it.
      const std::size_t gap = 16 - document.size() % 16;
      document.append(gap - numbers.Below(std::min<std::size_t>(gap, 3)), 'a');
      [[fallthrough]];
    }
    default: {
      const std::string& marker = markers[numbers.Below(markers.size())];
      document +=
          numbers.Below(8) == 0 ? marker.substr(0, numbers.Below(marker.size() + 1)) : marker;
    }
    }
  }
  return document;
}

TEST(SummaryCut, OnePassCutsWhatFieldByFieldSearchesCut)
{
  const std::string separators[] = {" and ", "", "&amp;"};
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    CSequence numbers(seed);
    const CImportSchema schema = seed % 4 == 0 ? [] {
      CImportSchema defaults;
      defaults.SetDefaults();
      return defaults;
    }()
                                               : MakeSchema(numbers);
    const std::string document = MakeDocument(numbers, schema);
    const std::string& separator = separators[seed % 3];
    CArticleRecord record;
    CImportTools().ParseSummary(document, record, schema, separator);
    ASSERT_EQ(DescribeRecord(record), DescribeRecord(CutFieldByField(document, schema, separator)))
        << "seed " << seed << ", document \"" << document << "\"";
  }
}

// A document that ends at any byte, inside a marker or right after its first
// byte, gives what the searches give.
TEST(SummaryCut, EveryEndOfTheDocumentCutsAsTheSearches)
{
  CImportSchema schema;
  schema.SetDefaults();
  schema.m_strStartJournal = "0123456789abcdef0123456789abcdefY";
  schema.m_strEndJournal = "<";
  schema.m_strStartPages = "<P>";
  schema.m_strEndPages = "0123456789abcdefa\0"s;
  const std::string full =
      "<Item Name=\"Author\" Type=\"String\">Str&#246;her U</Item><Item Name=\"Title\" "
      "Type=\"String\">A &amp; B.</Item>0123456789abcdef0123456789abcdefYJ<Item Name=\"PubDate\" "
      "Type=\"Date\">2002 Aug</Item><P>1-10123456789abcdefa\0"s;
  for (std::size_t size = 0; size <= full.size(); ++size) {
    const std::string document = full.substr(0, size);
    CArticleRecord record;
    CImportTools().ParseSummary(document, record, schema, " and ");
    ASSERT_EQ(DescribeRecord(record), DescribeRecord(CutFieldByField(document, schema, " and ")))
        << "size " << size;
  }
}

}  // namespace
