#pragma once

#include <string>

class CArticleRecord;
class IMessageBox;

enum class WriteOutcome {
  Written,     // appended, flushed and closed; the success note was shown
  OpenFailed,  // "Fehler beim Öffnen von ..." shown; nothing written
  WriteFailed, // "Fehler beim Schreiben von ..." shown; file restored to its former length
};

// Appends the entry rendered from the template block (authors joined by
// `authorSeparator`) to the file at `path` (created when missing), under an
// exclusive lock, and reports the outcome through `messages`.
WriteOutcome WriteEntry(CArticleRecord record, std::string templateBlock,
                        std::string authorSeparator, std::string path, IMessageBox& messages);
