#pragma once

#include <string>
#include <string_view>

// Where a DOI can be looked up; the DOI is appended.
inline constexpr char kDoiResolver[] = "http://dx.doi.org/";

// The resolver link of `doi`; "" for an empty DOI.
inline std::string DoiLink(std::string_view doi)
{
  std::string link;
  if (doi.empty())
    return link;
  const std::string_view resolver = kDoiResolver;
  link.reserve(resolver.size() + doi.size());
  link.append(resolver).append(doi);
  return link;
}

// The DOI a resolver link names; "" when `url` is no such link.
inline std::string DoiOfLink(const std::string& url)
{
  const std::string prefix = kDoiResolver;
  return url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0
             ? url.substr(prefix.size())
             : std::string();
}
