// A 20-hit search against the fake service with 50 ms added to every answer,
// set against a one-hit search in the same run, through the real HTTP client
// and the spacing it keeps between requests to one host: 1/3 s, or 1/10 s
// with an API key. Both searches make one ESearch and one ESummary request,
// so the ratio stays near 1 however many hits there are.
#include "platform/BusyCursor.h"
#include "platform/CurlHttpClient.h"
#include "search/SearchRun.h"
#include "settings/ImportSchema.h"
#include "settings/ServiceIdentity.h"
#include "tests/support/FakeEutilsServer.h"
#include "tests/support/FakeMessageBox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMaxRatio = 1.25;
constexpr auto kServiceDelay = std::chrono::milliseconds(50);

class CCountingHitList : public IHitList {
public:
  void DeleteAllItems() override { m_count = 0; }
  int GetItemCount() const override { return m_count; }
  void InsertItem(int, const HitRowTexts&) override { ++m_count; }

private:
  int m_count = 0;
};

std::vector<std::string> TwentyPmids()
{
  std::vector<std::string> pmids;
  for (int pmid = 25946286; pmid <= 25946304; ++pmid)
    pmids.push_back(std::to_string(pmid));
  pmids.push_back("25950269");
  return pmids;
}

std::string SearchAnswer(const std::vector<std::string>& pmids)
{
  std::string answer = "<eSearchResult><IdList>";
  for (const std::string& pmid : pmids)
    answer += "<Id>" + pmid + "</Id>";
  return answer + "</IdList></eSearchResult>";
}

// The program's own identity: the tool's name and, for `withKey`, a key.
CServiceIdentity Identity(bool withKey)
{
  CServiceIdentity identity;
  identity.m_strEmail = "bench@example.org";
  if (withKey)
    identity.m_strApiKey = "0123456789abcdef0123456789abcdef0123";
  return identity;
}

// Seconds that one search for `term` takes, after a pause long enough that
// the client's spacing does not hold back its first request.
double TimeSearch(const CSearchRun& run, const std::string& term, CCountingHitList& hits,
                  std::chrono::milliseconds interval)
{
  std::this_thread::sleep_for(interval);
  const auto start = Clock::now();
  run.Run(term, hits);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SearchTwentyHitsAgainstOne(benchmark::State& state)
{
  const bool withKey = state.range(0) != 0;
  InitNetworkLayer();
  CFakeEutilsServer server;
  const std::vector<std::string> pmids = TwentyPmids();
  for (const std::string& pmid : pmids)
    server.AddSummaryFile(pmid, "esummary/by-id/" + pmid + ".xml");
  server.AddSearch("Marlow+N[author]", SearchAnswer(pmids));
  server.AddSearch("25946286[uid]", SearchAnswer({pmids.front()}));
  server.SetDelay(kServiceDelay);

  CImportSchema schema;
  schema.SetDefaults();
  schema.m_strCommand = server.SummaryTemplate();
  schema.m_strCommandSearch = server.SearchTemplate();
  const RequestEtiquette etiquette = Identity(withKey).Etiquette();
  CCurlHttpClient http;
  http.SetEtiquette(etiquette);
  CNoBusyCursor busy;
  CFakeMessageBox messages;
  const CSearchRun run(schema, http, busy, messages, messages);
  CCountingHitList oneHit;
  CCountingHitList twentyHits;

  double oneSeconds = 0;
  double twentySeconds = 0;
  for (auto _ : state) {
    oneSeconds += TimeSearch(run, "25946286[uid]", oneHit, etiquette.minInterval);
    twentySeconds += TimeSearch(run, "Marlow+N[author]", twentyHits, etiquette.minInterval);
  }

  if (oneHit.GetItemCount() != 1 || twentyHits.GetItemCount() != 20 || !messages.m_shown.empty())
    state.SkipWithError("the searches did not list 1 and 20 hits");
  const double iterations = static_cast<double>(state.iterations());
  const double ratio = twentySeconds / oneSeconds;
  state.counters["one_hit_s"] = oneSeconds / iterations;
  state.counters["twenty_hits_s"] = twentySeconds / iterations;
  state.counters["ratio"] = ratio;
  state.counters["max_ratio"] = kMaxRatio;
  state.counters["spacing_ms"] = static_cast<double>(etiquette.minInterval.count());
  if (ratio > kMaxRatio)
    state.SkipWithError(("the 20-hit search takes " + std::to_string(ratio) +
                         " times the one-hit search, more than allowed")
                            .c_str());
}

// Requests to one host, one after the other as fast as the client lets them
// go: the gap between their arrivals at the service is the spacing.
void BM_RequestSpacing(benchmark::State& state)
{
  const bool withKey = state.range(0) != 0;
  InitNetworkLayer();
  CFakeEutilsServer server;
  const RequestEtiquette etiquette = Identity(withKey).Etiquette();
  CCurlHttpClient http;
  http.SetEtiquette(etiquette);
  constexpr int kRequests = 11;

  double meanGapSeconds = 0;
  for (auto _ : state) {
    server.ClearRequests();
    for (int i = 0; i < kRequests; ++i)
      http.Get(server.BaseUrl() + "/entrez/eutils/esummary.fcgi?id=" + std::to_string(i));
    const auto log = server.Requests();
    if (log.size() != static_cast<std::size_t>(kRequests)) {
      state.SkipWithError("a request did not arrive");
      return;
    }
    meanGapSeconds +=
        std::chrono::duration<double>(log.back().arrival - log.front().arrival).count() /
        (kRequests - 1);
  }
  meanGapSeconds /= static_cast<double>(state.iterations());
  state.counters["gap_ms"] = meanGapSeconds * 1000;
  state.counters["requests_per_s"] = 1 / meanGapSeconds;
  state.counters["spacing_ms"] = static_cast<double>(etiquette.minInterval.count());
}

}  // namespace

BENCHMARK(BM_SearchTwentyHitsAgainstOne)
    ->ArgName("key")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_RequestSpacing)
    ->ArgName("key")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);
