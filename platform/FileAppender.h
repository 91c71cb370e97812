#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

enum class AppendResult {
  Appended,     // written, flushed to disk and closed
  OpenFailed,   // the file could not be opened, or is no file to append to; nothing written
  Busy,         // another program held the file's lock until the deadline; nothing written
  WriteFailed,  // writing or flushing failed; the file is as before (a new one removed again)
};

// Appends bytes to a file as one piece: either all of them reach the disk or
// the file keeps its former bytes.
class IFileAppender {
public:
  virtual ~IFileAppender() = default;
  virtual AppendResult Append(const std::string& path, const std::string& bytes) = 0;
};

// How long an append waits for another program's lock on the file.
inline constexpr std::chrono::milliseconds kDefaultLockWait{10'000};

// Appends under an exclusive lock (flock) and keeps a rollback journal in
// `journalDir` while it writes, so an append cut short by the end of the
// process is undone by the next RecoverInterrupted() or the next append to
// the same file.
class CFileAppender : public IFileAppender {
public:
  explicit CFileAppender(std::string journalDir,
                         std::chrono::milliseconds lockWait = kDefaultLockWait);

  AppendResult Append(const std::string& path, const std::string& bytes) override;

  // Cuts back every file that an interrupted append left longer, unless a
  // live writer holds its lock. Called once at start-up.
  void RecoverInterrupted();

  // Called after each piece of an entry has been written (entries are written
  // in pieces of kPieceSize bytes); lets a test end the process mid-append.
  void SetPieceWritten(std::function<void()> pieceWritten)
  {
    m_pieceWritten = std::move(pieceWritten);
  }
  static constexpr std::size_t kPieceSize = 1 << 20;

private:
  std::string m_journalDir;
  std::chrono::milliseconds m_lockWait;
  std::function<void()> m_pieceWritten;
};
