#pragma once

#include <string>

class CArticleRecord;
class IFileAppender;
class IMessageBox;

enum class WriteOutcome {
  Written,      // appended, flushed and closed; the success note was shown
  OpenFailed,   // "Fehler beim Öffnen von ..." shown; nothing written
  TargetBusy,   // another program kept the file locked; said so, nothing written
  WriteFailed,  // "Fehler beim Schreiben von ..." shown; file restored to its former length
};

// Renders the entry from the template block (authors joined by
// `authorSeparator`) and hands it to `appender` for the file at `path`
// (created when missing); reports the outcome through `messages`.
WriteOutcome WriteEntry(CArticleRecord record, std::string templateBlock,
                        std::string authorSeparator, std::string path, IFileAppender& appender,
                        IMessageBox& messages);
