// FetchUrlText over the real HTTP client against the fake service: what
// becomes the document, and how every kind of failure ends.
#include "import/ImportTools.h"
#include "platform/CurlHttpClient.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/MessageBoxChecks.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using Fault = CFakeEutilsServer::Fault;

// Every failing fetch must leave the caller's document equal to this.
const char kEarlier[] = "text from before";
// A minimal record; the LargeBody expectations are built from it too.
const char kDocument[] =
    "<?xml version=\"1.0\"?>\n<eSummaryResult><DocSum><Id>42</Id></DocSum></eSummaryResult>\n";

// Short timeouts keep the failure tests quick, and a zero interval turns off pacing. The limit of
// 1u << 20 = 1048576 bytes is the one that the size-limit cases sit just under or just over.
CCurlHttpClient::Options QuickOptions()
{
  CCurlHttpClient::Options options;
  options.connectTimeoutSeconds = 1;
  options.stallTimeoutSeconds = 1;
  options.minIntervalMilliseconds = 0;
  options.maxBodyBytes = 1u << 20;
  // A 100 ms wait keeps the retries after 429 and 503 short.
  options.defaultRetryWaitMilliseconds = 100;
  return options;
}

// The message that every connection failure expects: text, caption, error icon and a single OK
// button.
MessageBoxRequest ConnectionFailedBox()
{
  return {"Verbindung zum PubMed-Server fehlgeschlagen.", "Fehler", MsgIcon::Error, MsgButtons::Ok};
}

class FetchTest : public testing::Test {
protected:
  // Passes the shared document, client and fake box, so that tests inspect m_document and m_box
  // afterwards.
  bool Fetch(const std::string& urlTemplate, const std::string& value)
  {
    return m_tools.FetchUrlText(m_document, urlTemplate, value, m_http, m_box);
  }
  // SummaryTemplate has one %s where the id goes.
  bool FetchSummary(const std::string& id) { return Fetch(m_server.SummaryTemplate(), id); }

  // The server outlives the client, so the client's kept connection closes first.
  CFakeEutilsServer m_server;
  CCurlHttpClient m_http{QuickOptions()};
  CImportTools m_tools;
  CFakeMessageBox m_box;
  // Starts as kEarlier, so a failed fetch can be seen to have left it untouched.
  std::string m_document = kEarlier;
};

TEST_F(FetchTest, ReturnsTheBodyOfARealSummaryByteForByte)
{
  // AddSummaryFile reports whether the data file could be loaded; without it the comparison below
  // would mean nothing.
  ASSERT_TRUE(m_server.AddSummaryFile("11850928", "esummary/biopython_esummary1_2004dtd.xml"));
  ASSERT_TRUE(FetchSummary("11850928"));
  EXPECT_EQ(m_document,
            ReadBytes(LEXORIA_TEST_DATA_DIR "/esummary/biopython_esummary1_2004dtd.xml"));
  EXPECT_TRUE(m_box.m_shown.empty());
  const auto log = m_server.Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].target, "/entrez/eutils/esummary.fcgi?db=pubmed&id=11850928&retmode=xml");
  // The request carries this user agent.
  EXPECT_EQ(log[0].userAgent, "lexoria");
}

struct FailureCase {
  std::string name;
  Fault fault;
  bool perId;  // the fault set for the fetched id only, not for the whole service
};

class FetchFailureTest : public FetchTest, public testing::WithParamInterface<FailureCase> {};

// Every failure: result false, one unowned error box, the caller's text kept.
TEST_P(FetchFailureTest, ShowsTheConnectionMessageAndKeepsTheText)
{
  m_server.AddSummary("42", kDocument);
  // With Refuse, the global setting keeps the connection from being accepted, while the per-id one
  // can act only after the request has named id 42; the two cases cover both points of failure.
  if (GetParam().perId) {
    m_server.SetFault("42", GetParam().fault);
  } else {
    m_server.SetFault(GetParam().fault);
  }
  // Set for every case but used only by the LargeBody faults: (1u << 20) + 1 = 1048577 bytes.
  m_server.SetLargeBodySize((1u << 20) + 1);  // one byte over the client's limit

  EXPECT_FALSE(FetchSummary("42"));
  EXPECT_EQ(m_document, kEarlier);
  ExpectBoxes(m_box, {ConnectionFailedBox()});
  // The box is shown without a parent window.
  EXPECT_EQ(m_box.m_shown[0].owner, nullptr);
}

// CaseName<FailureCase> makes each row's name field the test's name.
INSTANTIATE_TEST_SUITE_P(Faults, FetchFailureTest,
                         testing::ValuesIn(std::vector<FailureCase>{
                             {"ConnectionRefused", Fault::Refuse, false},
                             {"DroppedBeforeTheBody", Fault::Refuse, true},
                             {"EmptyBody", Fault::EmptyBody, true},
                             {"ConnectionCutInTheBody", Fault::CutConnection, true},
                             {"StalledInTheBody", Fault::Stall, true},
                             {"OverTheSizeLimitWithLength", Fault::LargeBody, true},
                             {"OverTheSizeLimitChunked", Fault::LargeBodyChunked, true},
                         }),
                         CaseName<FailureCase>);

TEST_F(FetchTest, ServerSilentBeyondTheStallTimeOutFails)
{
  // Thirty seconds of silence against a 1-second stall timeout: the fetch must give up long before
  // any answer would come.
  m_server.SetDelay(std::chrono::seconds(30));
  EXPECT_FALSE(FetchSummary("42"));
  EXPECT_EQ(m_document, kEarlier);
  ExpectBoxes(m_box, {ConnectionFailedBox()});
}

// Templates the client cannot use at all fail like a dead server.
TEST_F(FetchTest, UnusableUrlFails)
{
  // A template with no scheme, one with a file scheme and one with an unclosed bracket in the
  // host. Each gets its own box and document, so one template's outcome cannot carry into the
  // next.
  for (const std::string urlTemplate :
       {"no url at all %s", "file:///etc/hostname?%s", "http://[%s/"}) {
    CFakeMessageBox box;
    std::string document = kEarlier;
    EXPECT_FALSE(m_tools.FetchUrlText(document, urlTemplate, "1", m_http, box)) << urlTemplate;
    EXPECT_EQ(document, kEarlier) << urlTemplate;
    ExpectBoxes(box, {ConnectionFailedBox()});
  }
}

struct SuccessCase {
  std::string name;
  Fault fault;
  std::string expected;
};

class FetchSuccessTest : public FetchTest, public testing::WithParamInterface<SuccessCase> {};

// The body of a 2xx answer up to its first NUL byte is the document.
TEST_P(FetchSuccessTest, TakesTheBodyAsTheDocument)
{
  m_server.AddSummary("42", kDocument);
  m_server.SetFault("42", GetParam().fault);
  // Exactly 1048576 bytes must still be accepted; the failure cases go one byte over.
  m_server.SetLargeBodySize(1u << 20);  // exactly the client's limit

  ASSERT_TRUE(FetchSummary("42"));
  EXPECT_EQ(m_document, GetParam().expected);
  EXPECT_TRUE(m_box.m_shown.empty());
}

// For EndsAtNulByte the server sends kDocument, a NUL and NulTail; keeping only the bytes before
// the NUL gives kDocument. Redirected expects the record found after the 301 is followed.
INSTANTIATE_TEST_SUITE_P(Answers, FetchSuccessTest,
                         testing::ValuesIn(std::vector<SuccessCase>{
                             {"Redirected", Fault::Redirect, kDocument},
                             {"EndsAtNulByte", Fault::NulByte, kDocument},
                             {"AtTheSizeLimitWithLength", Fault::LargeBody,
                              CFakeEutilsServer::LargeBody(kDocument, 1u << 20)},
                             {"AtTheSizeLimitChunked", Fault::LargeBodyChunked,
                              CFakeEutilsServer::LargeBody(kDocument, 1u << 20)},
                         }),
                         CaseName<SuccessCase>);

struct StatusCase {
  std::string name;
  Fault fault;
  int times;  // answers with the fault before the service answers normally; -1 all
  int status;
};

class FetchStatusTest : public FetchTest, public testing::WithParamInterface<StatusCase> {};

// An error answer never becomes the document, not even one whose body holds
// a record; the message names the status on its second line.
TEST_P(FetchStatusTest, ErrorAnswerFailsWithItsStatus)
{
  m_server.AddSummary("42", kDocument);
  // A count of -1 gives the fault on every answer, and 3 on the first three only. Three 503
  // answers still fail, while two 429 answers are overcome in the test below, so the client makes
  // at most three attempts.
  m_server.SetFault(GetParam().fault, GetParam().times);

  EXPECT_FALSE(FetchSummary("42"));
  EXPECT_EQ(m_document, kEarlier);
  MessageBoxRequest box = ConnectionFailedBox();
  box.text +=
      "\nDer Server antwortete mit dem HTTP-Status " + std::to_string(GetParam().status) + ".";
  ExpectBoxes(m_box, {box});
}

INSTANTIATE_TEST_SUITE_P(Statuses, FetchStatusTest,
                         testing::ValuesIn(std::vector<StatusCase>{
                             {"NotFoundPage", Fault::NotFoundPage, -1, 404},
                             {"ServerErrorPage", Fault::ServerErrorPage, -1, 500},
                             {"UnavailableThreeTimes", Fault::Unavailable, 3, 503},
                             {"TooManyRequestsEveryTime", Fault::TooManyRequests, -1, 429},
                         }),
                         CaseName<StatusCase>);

// Twice "too many requests", then the record: the caller sees only the record.
TEST_F(FetchTest, RecordArrivesAfterTheServerAskedForPatience)
{
  m_server.AddSummary("42", kDocument);
  m_server.SetFault(Fault::TooManyRequests, 2);
  ASSERT_TRUE(FetchSummary("42"));
  EXPECT_EQ(m_document, kDocument);
  EXPECT_TRUE(m_box.m_shown.empty());
  // Two 429 answers, each followed by the 100 ms default wait, then the third request gets the
  // record.
  EXPECT_EQ(m_server.Requests().size(), 3u);
}

TEST_F(FetchTest, RedirectIsFollowedToTheMovedAddress)
{
  m_server.AddSummary("42", kDocument);
  m_server.SetFault(Fault::Redirect);
  ASSERT_TRUE(FetchSummary("42"));
  const auto log = m_server.Requests();
  ASSERT_EQ(log.size(), 2u);
  // The second request is the moved one, with the template's full query, db and retmode included.
  EXPECT_EQ(log[1].target, "/moved/entrez/eutils/esummary.fcgi?db=pubmed&id=42&retmode=xml");
}

TEST_F(FetchTest, BodyOfSeveralMebibytesArrivesWhole)
{
  CCurlHttpClient http;  // the default limit of 64 MiB
  m_server.AddSummary("42", kDocument);
  m_server.SetFault(Fault::LargeBodyChunked);
  // 5u << 20 = 5242880 bytes, sent chunked so that no length is known in advance.
  m_server.SetLargeBodySize(5u << 20);
  ASSERT_TRUE(m_tools.FetchUrlText(m_document, m_server.SummaryTemplate(), "42", http, m_box));
  EXPECT_EQ(m_document, CFakeEutilsServer::LargeBody(kDocument, 5u << 20));
}

TEST_F(FetchTest, DefaultLimitRejectsABodyOverSixtyFourMebibytes)
{
  CCurlHttpClient http;
  m_server.SetFault(Fault::LargeBody);  // announces its length, so nothing is read
  // (64u << 20) + 1 = 67108865 bytes, one byte over the default limit.
  m_server.SetLargeBodySize((64u << 20) + 1);
  EXPECT_FALSE(m_tools.FetchUrlText(m_document, m_server.SummaryTemplate(), "42", http, m_box));
  EXPECT_EQ(m_document, kEarlier);
  ExpectBoxes(m_box, {ConnectionFailedBox()});
}

TEST_F(FetchTest, AfterAFailureTheNextFetchSucceeds)
{
  m_server.AddSummary("1", "<one/>");
  m_server.AddSummary("2", "<two/>");
  // Only id 1 is cut, so the next fetch on the same client shows that a broken connection leaves
  // no state behind.
  m_server.SetFault("1", Fault::CutConnection);
  EXPECT_FALSE(FetchSummary("1"));
  EXPECT_TRUE(FetchSummary("2"));
  EXPECT_EQ(m_document, "<two/>");
  // The success shows no box, so the only box is the one from the cut fetch.
  EXPECT_EQ(m_box.m_shown.size(), 1u);
}

struct UrlCase {
  std::string name;
  std::string pathTemplate;  // appended to the service's base address
  std::string value;
  std::string target;  // what the service receives
};

class FetchUrlTest : public FetchTest, public testing::WithParamInterface<UrlCase> {};

TEST_P(FetchUrlTest, SendsTheFilledTemplate)
{
  // The template is the base address plus pathTemplate, and the log records the target as it
  // arrived.
  ASSERT_TRUE(Fetch(m_server.BaseUrl() + GetParam().pathTemplate, GetParam().value));
  const auto log = m_server.Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].target, GetParam().target);
}

// Only the first %s is filled, "%%" becomes "%", and other directives such as %d stay. The value
// goes in as given, except that blanks, control bytes, NUL and high bytes become %XX; for example
// "a b\tc\x7Fd" arrives as a%20b%09c%7Fd.
INSTANTIATE_TEST_SUITE_P(
    Templates, FetchUrlTest,
    testing::ValuesIn(std::vector<UrlCase>{
        {"NoPlaceholder", "/entrez/eutils/esummary.fcgi?id=7", "42",
         "/entrez/eutils/esummary.fcgi?id=7"},
        {"EmptyValue", "/entrez/eutils/esearch.fcgi?db=pubmed&term=%s", "",
         "/entrez/eutils/esearch.fcgi?db=pubmed&term="},
        {"DoubledPercent", "/entrez/eutils/esearch.fcgi?term=%s%%5Bau%%5D", "Smith",
         "/entrez/eutils/esearch.fcgi?term=Smith%5Bau%5D"},
        {"SecondPlaceholderStays", "/entrez/eutils/esummary.fcgi?id=%s&x=%s", "42",
         "/entrez/eutils/esummary.fcgi?id=42&x=%s"},
        {"OtherDirectivesStay", "/entrez/eutils/esummary.fcgi?n=%d&id=%s", "42",
         "/entrez/eutils/esummary.fcgi?n=%d&id=42"},
        {"ValueIsNotEncoded", "/entrez/eutils/esearch.fcgi?term=%s", "A+%26%26+B[author]",
         "/entrez/eutils/esearch.fcgi?term=A+%26%26+B[author]"},
        {"BlanksAndControlsEncoded", "/entrez/eutils/esearch.fcgi?term=%s",
         "a b\tc\x7F"
         "d",
         "/entrez/eutils/esearch.fcgi?term=a%20b%09c%7Fd"},
        {"HighBytesEncoded", "/entrez/eutils/esearch.fcgi?term=%s", "M\xC3\xA4rz \xE4",
         "/entrez/eutils/esearch.fcgi?term=M%C3%A4rz%20%E4"},
        {"NulByteEncoded", "/entrez/eutils/esearch.fcgi?term=%s", std::string("a\0b", 3),
         "/entrez/eutils/esearch.fcgi?term=a%00b"},
        {"PunctuationAsGiven", "/entrez/eutils/esearch.fcgi?term=%s", "\"x\"{y}|^~'!*()$,;:@",
         "/entrez/eutils/esearch.fcgi?term=\"x\"{y}|^~'!*()$,;:@"},
    }),
    CaseName<UrlCase>);

}  // namespace
