#pragma once

#include <string>
#include <vector>

// The text of a target file and the articles it already holds, as far as
// their PMID or DOI stands in it as a whole word. The file is read once;
// what a run appends since is added by hand.
class CTargetArticles {
public:
  CTargetArticles() = default;
  explicit CTargetArticles(std::string text);
  // The file's bytes; a file that cannot be read holds nothing.
  static CTargetArticles Read(const std::string& path);

  // True when `pmid` or `doi` (either may be empty) stands in the file, or
  // was added, as a whole word; the DOI in any case of its letters.
  bool Holds(const std::string& pmid, const std::string& doi) const;
  // Adds the words of an entry appended since (its PMID, DOI, cite key).
  void Add(const std::vector<std::string>& words);
  // The file's text, followed by the words added.
  const std::string& Text() const { return m_text; }

private:
  bool HoldsWord(const std::string& word, bool anyCase) const;

  std::string m_text;
};
