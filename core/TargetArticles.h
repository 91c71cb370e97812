#pragma once

#include <string>
#include <vector>

// The articles a target file already holds, as far as their PMID or DOI
// stands in it as a whole word. The file is read once; articles appended
// since are added by hand.
class CTargetArticles {
public:
  CTargetArticles() = default;
  explicit CTargetArticles(std::string text);
  // The file's bytes; a file that cannot be read holds nothing.
  static CTargetArticles Read(const std::string& path);

  // True when `pmid` or `doi` (either may be empty) stands in the file, or
  // was added, as a whole word.
  bool Holds(const std::string& pmid, const std::string& doi) const;
  void Add(const std::string& pmid, const std::string& doi);

private:
  bool HoldsWord(const std::string& word) const;

  std::string m_text;
  std::vector<std::string> m_added;
};
