#pragma once

#include <span>

// A record whose fields hold what real PubMed records bring and templates
// most often get wrong.
struct TrickyRecord {
  const char* name;     // what is tricky about it, shown with each finding
  const char* medline;  // the record as a Medline file holds it
};

// The records a template is checked with, in the order they are appended.
std::span<const TrickyRecord> TrickyRecords();
