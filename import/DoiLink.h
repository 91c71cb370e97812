#pragma once

#include <string>

// Where a DOI can be looked up; the DOI is appended.
inline constexpr char kDoiResolver[] = "http://dx.doi.org/";

// The resolver link of `doi`; "" for an empty DOI.
inline std::string DoiLink(const std::string& doi)
{
  return doi.empty() ? std::string() : kDoiResolver + doi;
}

// The DOI a resolver link names; "" when `url` is no such link.
inline std::string DoiOfLink(const std::string& url)
{
  const std::string prefix = kDoiResolver;
  return url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0
             ? url.substr(prefix.size())
             : std::string();
}
