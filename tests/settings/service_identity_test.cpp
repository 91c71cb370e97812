/*
 * Tests that CServiceIdentity saves e-mail and API key in a fixed order and loads them back. The
 * tests also check that Etiquette builds its request parameters and minimum interval from
 * whichever values are set. A separate test shows that Load leaves members unchanged when their
 * keys are absent.
 */
#include "settings/ServiceIdentity.h"

#include "platform/MemoryProfileStore.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;
using std::chrono::milliseconds;

struct EtiquetteCase {
  std::string name;
  std::string email;
  std::string apiKey;
  Parameters parameters;
  milliseconds interval;
};

// Each parameter is one EtiquetteCase: the stored e-mail and key, and the parameters and interval
// expected from them.
class ServiceIdentityTest : public testing::TestWithParam<EtiquetteCase> {};

// The tool always names itself; e-mail and key only when set; the key allows
// 10 requests a second instead of 3.
TEST_P(ServiceIdentityTest, EtiquetteFollowsTheStoredValues)
{
  CMemoryProfileStore store;
  CServiceIdentity saved;
  saved.m_strEmail = GetParam().email;
  saved.m_strApiKey = GetParam().apiKey;
  saved.Save(store);
  // Both keys are written every time, even when empty, e-mail first.
  EXPECT_EQ(store.m_writes, (std::vector<std::string>{"Settings/Email", "Settings/ApiKey"}));

  CServiceIdentity loaded;
  loaded.Load(store);
  const RequestEtiquette etiquette = loaded.Etiquette();
  EXPECT_EQ(etiquette.parameters, GetParam().parameters);
  EXPECT_EQ(etiquette.minInterval, GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceIdentityTest,
    testing::ValuesIn(std::vector<EtiquetteCase>{
        {"NothingStored", "", "", {{"tool", "lexoria"}}, milliseconds(334)},
        {"EmailOnly", "a@b.de", "", {{"tool", "lexoria"}, {"email", "a@b.de"}}, milliseconds(334)},
        {"KeyOnly", "", "k1", {{"tool", "lexoria"}, {"api_key", "k1"}}, milliseconds(100)},
        {"Both",
         "a@b.de",
         "k1",
         {{"tool", "lexoria"}, {"email", "a@b.de"}, {"api_key", "k1"}},
         milliseconds(100)},
    }),
    CaseName<EtiquetteCase>);

TEST(ServiceIdentityStoreTest, AbsentKeysKeepTheMembers)
{
  CMemoryProfileStore store;
  // Only Email is stored. ApiKey is absent, so Load must keep "earlier".
  store.WriteProfileString("Settings", "Email", "stored@x.org");
  CServiceIdentity identity;
  identity.m_strApiKey = "earlier";
  identity.Load(store);
  EXPECT_EQ(identity.m_strEmail, "stored@x.org");
  EXPECT_EQ(identity.m_strApiKey, "earlier");
}

}  // namespace
