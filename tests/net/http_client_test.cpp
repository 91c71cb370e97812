// The libcurl client's own promises: time-outs, pacing per host, kept
// connections, only 2xx answers as documents, patience after 429 and 503,
// the parameters every request carries, compressed answers.
#include "platform/Cancellation.h"
#include "platform/CurlHttpClient.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeEutilsServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Fault = CFakeEutilsServer::Fault;
using std::chrono::milliseconds;

// A port on 127.0.0.1 whose listen queue is full: a further connection
// attempt is never answered, as with a host that has gone silent.
class CUnansweredPort {
public:
  CUnansweredPort()
  {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 0) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    m_port = ntohs(address.sin_port);
    for (int i = 0; i < 3; ++i) {
      const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
      ::fcntl(filler, F_SETFL, O_NONBLOCK);
      ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
      m_fillers.push_back(filler);
    }
  }
  ~CUnansweredPort()
  {
    for (const int filler : m_fillers) {
      ::close(filler);
    }
    ::close(m_listener);
  }
  int Port() const { return m_port; }

private:
  int m_listener = -1;
  int m_port = 0;
  std::vector<int> m_fillers;
};

CCurlHttpClient::Options Quick(long intervalMilliseconds = 0)
{
  CCurlHttpClient::Options options;
  options.connectTimeoutSeconds = 1;
  options.stallTimeoutSeconds = 1;
  options.minIntervalMilliseconds = intervalMilliseconds;
  options.totalTimeoutMilliseconds = 10000;
  options.defaultRetryWaitMilliseconds = 200;
  return options;
}

const char kSummaryPath[] = "/entrez/eutils/esummary.fcgi";

// The gaps between the arrivals of the logged requests.
std::vector<Clock::duration> Gaps(const std::vector<CFakeEutilsServer::LoggedRequest>& log)
{
  std::vector<Clock::duration> gaps;
  for (std::size_t i = 1; i < log.size(); ++i)
    gaps.push_back(log[i].arrival - log[i - 1].arrival);
  return gaps;
}

TEST(CurlHttpClient, ConnectionNotMadeInTimeFails)
{
  CUnansweredPort silent;
  ASSERT_NE(silent.Port(), 0);
  CCurlHttpClient http(Quick());
  const auto start = Clock::now();
  const HttpResponse response =
      http.Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/x");
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
}

// Only silence ends a transfer: a slow answer that keeps sending arrives whole.
TEST(CurlHttpClient, SlowButSteadyAnswerIsNotCut)
{
  CFakeEutilsServer server;
  server.AddSummary("1", "<?xml version=\"1.0\"?>\n<eSummaryResult/>\n");
  server.SetFault(Fault::Trickle);
  CCurlHttpClient http(Quick());
  const HttpResponse response = http.Get(server.BaseUrl() + "/entrez/eutils/esummary.fcgi?id=1");
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, "<?xml version=\"1.0\"?>\n<eSummaryResult/>\n");
}

// An error page is no document, whatever its body holds; only 429 and 503
// are asked again.
TEST(CurlHttpClient, ErrorStatusGivesNoBody)
{
  const struct {
    Fault fault;
    long status;
    std::size_t requests;
  } cases[] = {
      {Fault::NotFoundPage, 404, 1},
      {Fault::ServerErrorPage, 500, 1},
      {Fault::TooManyRequests, 429, 3},
      {Fault::Unavailable, 503, 3},
  };
  for (const auto& c : cases) {
    CFakeEutilsServer server;
    server.AddSummary("1", "<eSummaryResult><DocSum><Id>1</Id></DocSum></eSummaryResult>");
    server.SetFault(c.fault);
    CCurlHttpClient http(Quick());
    const HttpResponse response = http.Get(server.BaseUrl() + kSummaryPath + "?id=1");
    EXPECT_FALSE(response.ok) << c.status;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, "") << c.status;
    EXPECT_NE(response.error.find(std::to_string(c.status)), std::string::npos) << response.error;
    EXPECT_EQ(server.Requests().size(), c.requests) << c.status;
  }
}

// A server that asks for patience is asked again after the time it names
// (within the client's limit), else after the default wait.
TEST(CurlHttpClient, WaitsAsRetryAfterSaysAndTriesAgain)
{
  const struct {
    const char* name;
    Fault fault;
    const char* retryAfter;
    long maxWaitMilliseconds;
    milliseconds expectedWait;
  } cases[] = {
      {"TooManyRequestsForOneSecond", Fault::TooManyRequests, "1", 10000, milliseconds(1000)},
      {"UnavailableWithoutTime", Fault::Unavailable, "", 10000, milliseconds(200)},
      {"AnHourIsCutToTheLimit", Fault::TooManyRequests, "3600", 300, milliseconds(300)},
  };
  for (const auto& c : cases) {
    CFakeEutilsServer server;
    server.AddSummary("1", "<one/>");
    server.SetRetryAfter(c.retryAfter);
    server.SetFault(c.fault, 1);
    CCurlHttpClient::Options options = Quick();
    options.maxRetryWaitMilliseconds = c.maxWaitMilliseconds;
    CCurlHttpClient http(options);

    const HttpResponse response = http.Get(server.BaseUrl() + kSummaryPath + "?id=1");
    EXPECT_TRUE(response.ok) << c.name << ": " << response.error;
    EXPECT_EQ(response.status, 200) << c.name;
    EXPECT_EQ(response.body, "<one/>") << c.name;
    const auto log = server.Requests();
    ASSERT_EQ(log.size(), 2u) << c.name;
    EXPECT_GE(Gaps(log)[0], c.expectedWait * 8 / 10) << c.name;
    EXPECT_LT(Gaps(log)[0], c.expectedWait + std::chrono::seconds(5)) << c.name;
  }
}

// Cancelling while the client waits for a server that asked for patience
// ends the wait at once: the request counts as cancelled, not as failed,
// and is not sent again.
TEST(CurlHttpClient, CancellingEndsTheWaitForARetry)
{
  CFakeEutilsServer server;
  server.AddSummary("1", "<one/>");
  server.SetRetryAfter("10");
  server.SetFault(Fault::TooManyRequests, 1);
  CCurlHttpClient::Options options = Quick();
  options.maxRetryWaitMilliseconds = 10000;
  CCurlHttpClient http(options);
  CCancelFlag cancel;

  const auto start = Clock::now();
  auto pending = std::async(std::launch::async, [&] {
    const CCancelScope scope(cancel);
    return http.Get(server.BaseUrl() + kSummaryPath + "?id=1");
  });
  while (server.Requests().empty() && Clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  cancel.Set();
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(5)), std::future_status::ready)
      << "the wait went on after cancelling";
  const HttpResponse response = pending.get();
  EXPECT_TRUE(response.cancelled);
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.body, "");
  EXPECT_EQ(server.Requests().size(), 1u);
}

// Starts to one host at least the spacing apart (1/3 s, 1/10 s with an API
// key), seen by the server; a kept connection carries all of them.
TEST(CurlHttpClient, SpacesRequestsToOneHostAndKeepsTheConnection)
{
  for (const milliseconds interval : {milliseconds(334), milliseconds(100)}) {
    CFakeEutilsServer server;
    CCurlHttpClient http;
    RequestEtiquette etiquette;
    etiquette.minInterval = interval;
    http.SetEtiquette(etiquette);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(http.Get(server.BaseUrl() + kSummaryPath + "?id=" + std::to_string(i)).ok);
    }

    const auto log = server.Requests();
    ASSERT_EQ(log.size(), 4u);
    // Arrival times carry the scheduling noise of two threads, starts are paced exactly.
    for (const Clock::duration gap : Gaps(log)) {
      EXPECT_GE(gap, interval * 8 / 10) << interval.count();
    }
    for (const auto& request : log) {
      EXPECT_EQ(request.remotePort, log[0].remotePort);
    }
    if (interval < milliseconds(334)) {
      EXPECT_LT(log.back().arrival - log.front().arrival, 3 * milliseconds(334) * 8 / 10)
          << "the shorter spacing is used";
    }
  }
}

struct ParameterCase {
  std::string name;
  std::string query;  // of the URL asked for
  std::vector<std::pair<std::string, std::string>> parameters;
  std::string target;  // as the server receives it
};

class CurlHttpClientParameterTest : public testing::TestWithParam<ParameterCase> {};

// Parameters go behind the query, encoded, unless the URL already has them.
TEST_P(CurlHttpClientParameterTest, AppendsWhatTheUrlLacks)
{
  CFakeEutilsServer server;
  CCurlHttpClient http(Quick());
  RequestEtiquette etiquette;
  etiquette.parameters = GetParam().parameters;
  http.SetEtiquette(etiquette);
  EXPECT_TRUE(http.Get(server.BaseUrl() + kSummaryPath + GetParam().query).ok);
  const auto log = server.Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].target, kSummaryPath + GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurlHttpClientParameterTest,
    testing::ValuesIn(std::vector<ParameterCase>{
        {"AllThree",
         "?db=pubmed&id=1",
         {{"tool", "lexoria"}, {"email", "a@b.de"}, {"api_key", "k1"}},
         "?db=pubmed&id=1&tool=lexoria&email=a@b.de&api_key=k1"},
        {"NoQueryYet", "", {{"tool", "lexoria"}}, "?tool=lexoria"},
        {"QueryEndsInAmpersand", "?id=1&", {{"tool", "lexoria"}}, "?id=1&tool=lexoria"},
        {"TemplateHasItsOwnEmail",
         "?email=me@x.org&id=1",
         {{"tool", "lexoria"}, {"email", "a@b.de"}},
         "?email=me@x.org&id=1&tool=lexoria"},
        {"SimilarNameIsNotTheSame",
         "?my_email=x&id=1",
         {{"email", "a@b.de"}},
         "?my_email=x&id=1&email=a@b.de"},
        {"ValuesEncoded",
         "?id=1",
         {{"email", "a b&c=d+e@x.de"}},
         "?id=1&email=a%20b%26c%3Dd%2Be@x.de"},
        {"FragmentStaysLast", "?id=1#top", {{"tool", "lexoria"}}, "?id=1&tool=lexoria"},
    }),
    CaseName<ParameterCase>);

TEST(CurlHttpClient, DecodesACompressedAnswer)
{
  CFakeEutilsServer server;
  const std::string document = "<eSummaryResult>" + std::string(4000, 'x') + "</eSummaryResult>";
  server.AddSummary("1", document);
  server.SetFault(Fault::Gzip);
  CCurlHttpClient http(Quick());
  const HttpResponse response = http.Get(server.BaseUrl() + kSummaryPath + "?id=1");
  EXPECT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, document);
}

// A server that keeps sending, but too slowly to finish, is given up on
// at the overall deadline although no pause reaches the stall limit.
TEST(CurlHttpClient, EndlessAnswerEndsAtTheDeadline)
{
  CFakeEutilsServer server;
  server.AddSummary("1", "<?xml version=\"1.0\"?>\n<eSummaryResult/>\n");
  server.SetFault(Fault::Trickle);
  CCurlHttpClient::Options options = Quick();
  options.totalTimeoutMilliseconds = 500;
  CCurlHttpClient http(options);
  const HttpResponse response = http.Get(server.BaseUrl() + kSummaryPath + "?id=1");
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.body, "");
  EXPECT_NE(response.error.find("500 ms"), std::string::npos) << response.error;
}

TEST(CurlHttpClient, DoesNotDelayTheFirstRequestOrOtherHosts)
{
  CFakeEutilsServer first;
  CFakeEutilsServer second;
  CCurlHttpClient http(Quick(10000));
  const auto start = Clock::now();
  EXPECT_TRUE(http.Get(first.BaseUrl() + "/entrez/eutils/esummary.fcgi?id=1").ok);
  EXPECT_TRUE(http.Get(second.BaseUrl() + "/entrez/eutils/esummary.fcgi?id=1").ok);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST(CurlHttpClient, EachCallIsIndependentAfterAFailure)
{
  CFakeEutilsServer server;
  server.AddSummary("2", "<two/>");
  server.SetFault("1", Fault::CutConnection);
  CCurlHttpClient http(Quick());
  const HttpResponse failed = http.Get(server.BaseUrl() + "/entrez/eutils/esummary.fcgi?id=1");
  EXPECT_FALSE(failed.ok);
  EXPECT_TRUE(failed.body.empty());
  const HttpResponse next = http.Get(server.BaseUrl() + "/entrez/eutils/esummary.fcgi?id=2");
  EXPECT_TRUE(next.ok);
  EXPECT_EQ(next.status, 200);
  EXPECT_EQ(next.body, "<two/>");
  EXPECT_TRUE(next.error.empty());
}

}  // namespace
