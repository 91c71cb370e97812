/*
 * Reads, writes and applies the user's e-mail address and API key through the two-entry table
 * kKeys, which ties each store key to its request parameter and member, so every method walks the
 * same order. Etiquette turns the set members into request parameters and a spacing between
 * requests.
 */
#include "settings/ServiceIdentity.h"

#include "platform/ProfileStore.h"
#include "settings/MainSettings.h"

#include <array>

namespace {

constexpr const char* kToolName = "lexoria";
constexpr std::chrono::milliseconds kIntervalWithKey{100};
constexpr std::chrono::milliseconds kIntervalWithoutKey{334};

struct IdentityKey {
  const char* key;
  const char* parameter;
  // A member pointer, so that one loop body can read or write either string.
  std::string CServiceIdentity::*member;
};

// The order is the order of reading, writing and KeyNames, and ApiKeyName relies on the API key
// being entry 1.
constexpr std::array<IdentityKey, 2> kKeys{{
    {"Email", "email", &CServiceIdentity::m_strEmail},
    {"ApiKey", "api_key", &CServiceIdentity::m_strApiKey},
}};

}  // namespace

void CServiceIdentity::Load(IProfileStore& store)
{
  // The member's own value is the default, so an absent key leaves it as it was.
  for (const IdentityKey& entry : kKeys)
    this->*entry.member =
        store.GetProfileString(CMainSettings::SectionName(), entry.key, this->*entry.member);
}

void CServiceIdentity::Save(IProfileStore& store) const
{
  for (const IdentityKey& entry : kKeys)
    store.WriteProfileString(CMainSettings::SectionName(), entry.key, this->*entry.member);
}

std::vector<std::string> CServiceIdentity::KeyNames()
{
  std::vector<std::string> names;
  for (const IdentityKey& entry : kKeys)
    names.emplace_back(entry.key);
  return names;
}

const char* CServiceIdentity::ApiKeyName()
{
  // Entry 1 is the "ApiKey" row; reordering kKeys would change this answer.
  return kKeys[1].key;
}

std::string* CServiceIdentity::Member(const std::string& key)
{
  for (const IdentityKey& entry : kKeys)
    if (key == entry.key)
      return &(this->*entry.member);
  return nullptr;
}

RequestEtiquette CServiceIdentity::Etiquette() const
{
  RequestEtiquette etiquette;
  etiquette.parameters.emplace_back("tool", kToolName);
  for (const IdentityKey& entry : kKeys)
    if (!(this->*entry.member).empty())
      etiquette.parameters.emplace_back(entry.parameter, this->*entry.member);
  // 3 × 334 ms = 1002 ms, so without a key at most three requests fall in one second; 100 ms
  // allows ten.
  etiquette.minInterval = m_strApiKey.empty() ? kIntervalWithoutKey : kIntervalWithKey;
  return etiquette;
}
