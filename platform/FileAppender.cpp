#include "platform/FileAppender.h"

#include "platform/AppendJournal.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Closes the descriptor when it goes out of scope.
class CFd {
public:
  explicit CFd(int fd) : m_fd(fd) {}
  ~CFd()
  {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  CFd(const CFd&) = delete;
  CFd& operator=(const CFd&) = delete;
  int Get() const { return m_fd; }
  // Closes now; false when closing reported an error.
  bool Close()
  {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0 || errno == EINTR;
  }

private:
  int m_fd;
};

enum class LockResult { Locked, Held, Failed };

LockResult LockWithin(int fd, std::chrono::milliseconds wait)
{
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
      return LockResult::Locked;
    if (errno == EINTR)
      continue;
    if (errno != EWOULDBLOCK)
      return LockResult::Failed;
    if (std::chrono::steady_clock::now() >= deadline)
      return LockResult::Held;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool Flush(int fd)
{
  if (::fsync(fd) == 0)
    return true;
  // Character devices have nothing to flush.
  return errno == EINVAL || errno == EROFS;
}

// Opens the target for appending without blocking on a FIFO; `created` tells
// whether this call made the file.
int OpenTarget(const std::string& path, bool& created)
{
  constexpr int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
  created = fd >= 0;
  if (fd < 0 && errno == EEXIST)
    fd = ::open(path.c_str(), flags);
  return fd;
}

// Only files and devices take an entry; a FIFO or socket would block or
// swallow it, and a folder cannot be opened for writing anyway.
bool TakesAnEntry(const struct stat& info)
{
  return S_ISREG(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file at `path` if it is still the one open as `fd` and empty.
void RemoveIfStillEmpty(const std::string& path, int fd)
{
  struct stat open {
  }, named{};
  if (::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && SameFile(open, named) &&
      open.st_size == 0)
    ::unlink(path.c_str());
}

bool WriteInPieces(int fd, const std::string& bytes, const std::function<void()>& pieceWritten)
{
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t piece = std::min(bytes.size() - done, CFileAppender::kPieceSize);
    const ssize_t n = ::write(fd, bytes.data() + done, piece);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
    if (pieceWritten)
      pieceWritten();
  }
  return true;
}

// A file-size limit makes the kernel send SIGXFSZ, which would end the
// program with half an entry in the file; while appending, the failed write
// is handled instead.
class CIgnoreFileSizeSignal {
public:
  CIgnoreFileSizeSignal()
  {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    m_restore = ::sigaction(SIGXFSZ, &ignore, &m_previous) == 0;
  }
  ~CIgnoreFileSizeSignal()
  {
    if (m_restore)
      ::sigaction(SIGXFSZ, &m_previous, nullptr);
  }
  CIgnoreFileSizeSignal(const CIgnoreFileSizeSignal&) = delete;
  CIgnoreFileSizeSignal& operator=(const CIgnoreFileSizeSignal&) = delete;

private:
  struct sigaction m_previous {};
  bool m_restore = false;
};

// Cuts the file at `path` back to `length` after its descriptor failed to
// close, unless another writer has appended in the meantime.
void CutBackByPath(const std::string& path, off_t length, off_t expectedLength)
{
  const CFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0)
    return;
  struct stat info {};
  if (LockWithin(fd.Get(), kDefaultLockWait) == LockResult::Locked &&
      ::fstat(fd.Get(), &info) == 0 && info.st_size == expectedLength)
    (void)::ftruncate(fd.Get(), length);
}

std::string AbsolutePath(const std::string& path)
{
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

CFileAppender::CFileAppender(std::string journalDir, std::chrono::milliseconds lockWait)
    : m_journalDir(std::move(journalDir)), m_lockWait(lockWait)
{
}

AppendResult CFileAppender::Append(const std::string& path, const std::string& bytes)
{
  bool created = false;
  CFd fd(OpenTarget(path, created));
  if (fd.Get() < 0)
    return AppendResult::OpenFailed;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !TakesAnEntry(info) ||
      ::fcntl(fd.Get(), F_SETFL, O_APPEND) != 0) {
    if (created)
      RemoveIfStillEmpty(path, fd.Get());
    return AppendResult::OpenFailed;
  }
  switch (LockWithin(fd.Get(), m_lockWait)) {
  case LockResult::Locked:
    break;
  case LockResult::Held:
    return AppendResult::Busy;
  case LockResult::Failed:
    if (created)
      RemoveIfStillEmpty(path, fd.Get());
    return AppendResult::OpenFailed;
  }

  // Under the lock: first undo what an interrupted append to this file left,
  // then take the length, after any other writer has finished.
  const bool regular = S_ISREG(info.st_mode);
  const std::string journal = JournalPath(m_journalDir, info.st_dev, info.st_ino);
  AppendNote leftover;
  if (regular && ReadJournal(journal, leftover) && leftover.device == info.st_dev &&
      leftover.inode == info.st_ino && RollBack(fd.Get(), leftover))
    DropJournal(journal);
  if (::fstat(fd.Get(), &info) != 0)
    return AppendResult::OpenFailed;
  const off_t formerLength = info.st_size;
  const off_t newLength = formerLength + static_cast<off_t>(bytes.size());
  const CIgnoreFileSizeSignal ignoreSignal;
  // Without a journal (no state folder) the append still rolls back its own
  // failures; only a crash in the middle would go unrepaired.
  const bool journaled =
      regular && WriteJournal(journal, {info.st_dev, info.st_ino, formerLength, newLength,
                                        created && formerLength == 0, AbsolutePath(path)});

  if (!WriteInPieces(fd.Get(), bytes, m_pieceWritten) || !Flush(fd.Get())) {
    if (regular)
      (void)::ftruncate(fd.Get(), formerLength);
    if (created)
      RemoveIfStillEmpty(path, fd.Get());
    if (journaled)
      DropJournal(journal);
    return AppendResult::WriteFailed;
  }
  // The journal goes while the lock is held, so no other writer can take a
  // finished append for an interrupted one.
  if (journaled)
    DropJournal(journal);
  if (!fd.Close()) {
    CutBackByPath(path, formerLength, newLength);
    return AppendResult::WriteFailed;
  }
  return AppendResult::Appended;
}

void CFileAppender::RecoverInterrupted()
{
  for (const std::string& journal : ListJournals(m_journalDir)) {
    AppendNote note;
    if (!ReadJournal(journal, note)) {
      DropJournal(journal);
      continue;
    }
    const CFd fd(::open(note.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
      if (errno == ENOENT)
        DropJournal(journal);
      continue;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != note.device ||
        info.st_ino != note.inode) {
      DropJournal(journal);  // the file was replaced since
      continue;
    }
    // A writer that holds the lock is alive and drops its own journal.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
      continue;
    AppendNote current;
    if (!ReadJournal(journal, current) || current.oldLength != note.oldLength ||
        current.newLength != note.newLength)
      continue;
    if (!RollBack(fd.Get(), note))
      continue;
    if (note.created && ::fstat(fd.Get(), &info) == 0 && info.st_size == 0)
      RemoveIfStillEmpty(note.path, fd.Get());
    DropJournal(journal);
  }
}
