/*
 * Checks how ReadArticleIdentifiers turns typed text into an ordered list of PubMed ids and DOIs.
 * Each row pairs an input with the exact list it must produce. PubMed links, doi.org links and
 * "PMID:" prefixes in any case reduce to the bare id. Commas, semicolons and blanks separate
 * entries, but a semicolon inside a DOI stays part of it. Text that matches neither form is kept
 * as a PMID exactly as typed, and order follows the input.
 */
#include "import/ArticleIdentifiers.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = ArticleIdentifier::Kind;

struct IdentifierCase {
  std::string name;
  std::string input;
  std::vector<ArticleIdentifier> expected;
};

class ArticleIdentifiersTest : public testing::TestWithParam<IdentifierCase> {};

TEST_P(ArticleIdentifiersTest, ReadsWhatWasTyped)
{
  EXPECT_EQ(ReadArticleIdentifiers(GetParam().input), GetParam().expected);
}

// Shared expected values, so the rows state only which identifiers and in what order.
const ArticleIdentifier kPmid1{Kind::Pmid, "33301246"};
const ArticleIdentifier kPmid2{Kind::Pmid, "456"};
const ArticleIdentifier kDoi{Kind::Doi, "10.1056/NEJMoa2034577"};

// A row of nothing but separators and a bare "PMID:" prefix yields an empty list rather than an
// empty identifier; in Mixed the result keeps input order, not kind order.
const IdentifierCase kCases[] = {
    {"BarePmid", "33301246", {kPmid1}},
    {"BlanksAround", "  33301246 \t", {kPmid1}},
    {"PmidPrefix", "PMID: 33301246", {kPmid1}},
    {"PmidPrefixWithoutBlank", "pmid:33301246", {kPmid1}},
    {"CommaList", "33301246, 456", {kPmid1, kPmid2}},
    {"SemicolonAndBlanks", "33301246;456  ", {kPmid1, kPmid2}},
    {"PubMedLink", "https://pubmed.ncbi.nlm.nih.gov/33301246/", {kPmid1}},
    {"OldPubMedLink", "http://www.ncbi.nlm.nih.gov/pubmed/33301246?dopt=Abstract", {kPmid1}},
    {"Doi", "10.1056/NEJMoa2034577", {kDoi}},
    {"DoiLink", "https://doi.org/10.1056/NEJMoa2034577", {kDoi}},
    {"OldDoiLink", "http://dx.doi.org/10.1056/NEJMoa2034577", {kDoi}},
    {"DoiThenPmid", "10.1056/NEJMoa2034577, 456", {kDoi, kPmid2}},
    {"DoiThenPmidNoBlank", "10.1056/NEJMoa2034577,456", {kDoi, kPmid2}},
    {"SemicolonInsideDoi",
     "10.1002/(SICI)1097-4636(199606)31:2<...>3.0.CO;2-O",
     {{Kind::Doi, "10.1002/(SICI)1097-4636(199606)31:2<...>3.0.CO;2-O"}}},
    {"Mixed",
     "PMID: 456; https://doi.org/10.1056/NEJMoa2034577 pubmed.ncbi.nlm.nih.gov/33301246",
     {kPmid2, kDoi, kPmid1}},
    {"UnknownTextGoesAsTyped", "abc", {{Kind::Pmid, "abc"}}},
    {"NothingButSeparators", " ,; PMID: ", {}},
};

INSTANTIATE_TEST_SUITE_P(Inputs, ArticleIdentifiersTest, testing::ValuesIn(kCases),
                         CaseName<IdentifierCase>);

}  // namespace
