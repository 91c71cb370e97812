#pragma once

#include "platform/HttpClient.h"

#include <string>
#include <vector>

class IProfileStore;

// How the program introduces itself to the E-utilities, as NCBI asks of every
// tool: its name, the user's e-mail address and, when the user has one, an API
// key, which raises the allowed rate from 3 to 10 requests a second. The two
// user values are kept in the `Settings` section.
struct CServiceIdentity {
  std::string m_strEmail;
  std::string m_strApiKey;  // a secret: never shown in messages or logs

  // Reads "Email" and "ApiKey"; an absent key keeps the member's value.
  void Load(IProfileStore& store);
  // Writes "Email" and "ApiKey".
  void Save(IProfileStore& store) const;

  // "Email" and "ApiKey", in the order in which they are read and written.
  static std::vector<std::string> KeyNames();
  // "ApiKey", the key whose value stays hidden.
  static const char* ApiKeyName();
  // The member stored under `key`, or null for any other key.
  std::string* Member(const std::string& key);

  // tool=lexoria, email and api_key where set, and the spacing that the key
  // allows: 1/10 s with a key, else 1/3 s.
  RequestEtiquette Etiquette() const;
};
