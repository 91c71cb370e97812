#pragma once

#include <string>
#include <string_view>

// Where a DOI can be looked up; the DOI is appended.
inline constexpr char kDoiResolver[] = "http://dx.doi.org/";

// Puts the resolver link of `doi` into `link`, in the room `link` has where
// it is enough; "" for an empty DOI. `doi` must not lie in `link`.
inline void SetDoiLink(std::string& link, std::string_view doi)
{
  link.clear();
  if (doi.empty())
    return;
  const std::string_view resolver = kDoiResolver;
  link.reserve(resolver.size() + doi.size());
  link.append(resolver).append(doi);
}

// The resolver link of `doi`; "" for an empty DOI.
inline std::string DoiLink(std::string_view doi)
{
  std::string link;
  SetDoiLink(link, doi);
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
