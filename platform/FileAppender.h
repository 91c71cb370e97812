#pragma once

#include <string>

enum class AppendResult {
  Appended,    // written, flushed to disk and closed
  OpenFailed,  // the file could not be opened or locked; nothing written
  WriteFailed, // writing or flushing failed; the file is back at its former length
};

// Appends `bytes` to the file at `path` (created when missing) under an
// exclusive lock, and flushes them to disk before reporting success.
AppendResult AppendToFile(const std::string& path, const std::string& bytes);
