/*
 * Tests an appender that adds bytes to a file under an exclusive flock, waits up to a deadline
 * while another process holds that lock, and keeps journals in a state directory so that an append
 * cut short by process death can be rolled back. A forked child holds the lock through
 * CLockHolder, and KilledMidAppend leaves a torn append behind. Recovery runs either when
 * RecoverInterrupted is called or inside the next Append, and it must not cut bytes that are not
 * the torn entry's. Every test ends by checking the file's exact bytes and that the journal
 * directory is empty again.
 */
#include "platform/FileAppender.h"

#include "tests/support/CaseName.h"
#include "tests/support/InterruptedAppend.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Another process that holds the exclusive lock on a file until it is
// released or the object ends; it appends `lastBytes` before it lets go.
class CLockHolder {
public:
  // Uses two pipes: the child reports on ready whether flock succeeded, then blocks on release
  // until the parent closes its write end and the read sees end of file.
  explicit CLockHolder(const std::string& path, std::string lastBytes = "")
  {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
      return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      // The child opens its own descriptor with O_APPEND, so its lock conflicts with the
      // appender's in this process and its bytes land at the file's current end.
      const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
      (void)!::write(ready[1], locked ? "L" : "F", 1);
      char ignored;
      (void)!::read(release[0], &ignored, 1);  // returns when the parent lets go
      // Bytes are written only while the lock is held, so they come before anything the waiting
      // appender adds. _exit then closes the descriptor, which lets the lock go.
      if (locked)
        (void)!::write(fd, lastBytes.data(), lastBytes.size());
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char answer = 'F';
    // If the child dies before answering, read returns 0 and Locked() stays false, so the tests'
    // ASSERT fails rather than hangs.
    m_locked = ::read(ready[0], &answer, 1) == 1 && answer == 'L';
    ::close(ready[0]);
  }
  ~CLockHolder() { Release(); }
  CLockHolder(const CLockHolder&) = delete;
  CLockHolder& operator=(const CLockHolder&) = delete;

  bool Locked() const { return m_locked; }

  // Can be called more than once: the pipe is closed once and the child reaped once, and waiting
  // for it ensures that the lock is gone when Release returns.
  void Release()
  {
    if (m_release >= 0) {
      ::close(m_release);
      m_release = -1;
    }
    if (m_pid > 0) {
      ::waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
  }

private:
  pid_t m_pid = -1;
  int m_release = -1;
  bool m_locked = false;
};

class FileAppenderTest : public ::testing::Test {
protected:
  std::string Journals() const { return m_dir.File("state"); }
  bool JournalsLeft() const
  {
    // A missing journal directory counts as clean, just like an empty one.
    return std::filesystem::exists(Journals()) && !std::filesystem::is_empty(Journals());
  }

  CTempDir m_dir;
  std::string m_path = m_dir.File("lit.bib");
};

TEST_F(FileAppenderTest, HeldLockEndsInBusyAfterTheDeadlineWithNothingWritten)
{
  WriteBytes(m_path, "old\n");
  CLockHolder holder(m_path);
  ASSERT_TRUE(holder.Locked());

  CFileAppender appender(Journals());
  const auto start = Clock::now();
  EXPECT_EQ(appender.Append(m_path, "new\n"), AppendResult::Busy);
  const auto waited = Clock::now() - start;

  // The whole deadline is waited, and not much more, even under sanitizers.
  EXPECT_GE(waited, kDefaultLockWait);
  // Twenty seconds of slack above the deadline.
  EXPECT_LT(waited, kDefaultLockWait + 20s);
  EXPECT_EQ(ReadBytes(m_path), "old\n");
  // A Busy result leaves no journal behind.
  EXPECT_FALSE(JournalsLeft());
}

TEST_F(FileAppenderTest, LockLetGoWithinTheDeadlineAppendsAfterTheHoldersBytes)
{
  WriteBytes(m_path, "old\n");
  CLockHolder holder(m_path, "held\n");
  ASSERT_TRUE(holder.Locked());
  // Releases after 300 ms, inside the default deadline, so Append is still waiting, and the
  // holder's bytes come before "new\n".
  std::thread releaser([&holder] {
    std::this_thread::sleep_for(300ms);
    holder.Release();
  });

  CFileAppender appender(Journals());
  EXPECT_EQ(appender.Append(m_path, "new\n"), AppendResult::Appended);
  releaser.join();
  EXPECT_EQ(ReadBytes(m_path), "old\nheld\nnew\n");
  EXPECT_FALSE(JournalsLeft());
}

// ---- an append cut short by the end of the process ----

constexpr std::size_t kPiece = CFileAppender::kPieceSize;

enum class Recovery { AtStart, BeforeNextAppend };

struct InterruptedCase {
  std::string name;
  bool fileExisted;
  Recovery recovery;
};

class InterruptedAppendTest : public FileAppenderTest,
                              public ::testing::WithParamInterface<InterruptedCase> {};

TEST_P(InterruptedAppendTest, LeavesExactlyTheOldBytesAfterRecovery)
{
  const InterruptedCase& row = GetParam();
  const std::string old = "@article{Old,\n  title = {Kept \xE4}\n}\n";
  if (row.fileExisted)
    WriteBytes(m_path, old);

  // Three pieces are asked for, but the check below shows that exactly one kPiece landed before
  // the kill; with an existing file the size is old.size() + kPiece.
  ASSERT_TRUE(KilledMidAppend(Journals(), m_path, std::string(3 * kPiece, 'x')));
  // The torn entry is there until someone recovers.
  ASSERT_EQ(std::filesystem::file_size(m_path), (row.fileExisted ? old.size() : 0) + kPiece);
  ASSERT_TRUE(JournalsLeft());

  CFileAppender appender(Journals());
  if (row.recovery == Recovery::AtStart) {
    // For a file that did not exist, recovery removes the file rather than leaving it empty.
    appender.RecoverInterrupted();
    if (row.fileExisted)
      EXPECT_EQ(ReadBytes(m_path), old);
    else
      EXPECT_FALSE(std::filesystem::exists(m_path));
  } else {
    // Append recovers first, so the torn piece is cut before "next\n" goes on.
    EXPECT_EQ(appender.Append(m_path, "next\n"), AppendResult::Appended);
    EXPECT_EQ(ReadBytes(m_path), (row.fileExisted ? old : "") + "next\n");
  }
  EXPECT_FALSE(JournalsLeft());
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedAppendTest,
                         ::testing::ValuesIn(std::vector<InterruptedCase>{
                             {"ExistingFileAtStart", true, Recovery::AtStart},
                             {"ExistingFileBeforeNextAppend", true, Recovery::BeforeNextAppend},
                             {"NewFileAtStart", false, Recovery::AtStart},
                             {"NewFileBeforeNextAppend", false, Recovery::BeforeNextAppend},
                         }),
                         CaseName<InterruptedCase>);

// What recovery must not cut: bytes that are not the torn entry's.
struct UntouchedCase {
  std::string name;
  void (*change)(const std::string& path);  // after the interruption
};

class RecoveryLeavesAloneTest : public FileAppenderTest,
                                public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(RecoveryLeavesAloneTest, OthersBytesStay)
{
  WriteBytes(m_path, "old\n");
  ASSERT_TRUE(KilledMidAppend(Journals(), m_path, std::string(2 * kPiece, 'x')));
  GetParam().change(m_path);
  const std::string before = ReadBytes(m_path);

  // A temporary appender is made just for recovery.
  CFileAppender(Journals()).RecoverInterrupted();

  // The changed bytes stay as they are, torn piece included, yet the journal is still removed.
  EXPECT_EQ(ReadBytes(m_path), before);
  EXPECT_FALSE(JournalsLeft());
}

INSTANTIATE_TEST_SUITE_P(Changes, RecoveryLeavesAloneTest,
                         ::testing::ValuesIn(std::vector<UntouchedCase>{
                             // Another file now has the name (an editor saved a new copy).
                             {"FileReplaced",
                              [](const std::string& path) {
                                // Written under another name and renamed over the path, so the
                                // path now names a different file of kPiece + 100 bytes.
                                WriteBytes(path + ".new", std::string(kPiece + 100, 'n'));
                                std::filesystem::rename(path + ".new", path);
                              }},
                             // Another program appended after the interruption, past what the
                             // torn append could have written.
                             {"AppendedToByAnotherProgram",
                              [](const std::string& path) {
                                std::ofstream(path, std::ios::binary | std::ios::app)
                                    << std::string(2 * kPiece, 'o');
                              }},
                         }),
                         CaseName<UntouchedCase>);

TEST_F(FileAppenderTest, RecoveryAtStartSkipsAFileWhoseLockIsHeld)
{
  WriteBytes(m_path, "old\n");
  ASSERT_TRUE(KilledMidAppend(Journals(), m_path, std::string(2 * kPiece, 'x')));
  {
    CLockHolder holder(m_path);
    ASSERT_TRUE(holder.Locked());
    // While the lock is held, recovery leaves the file alone and keeps its journal for a later
    // try.
    CFileAppender(Journals()).RecoverInterrupted();
    EXPECT_TRUE(JournalsLeft());
  }
  // The holder's scope has ended, so its lock is gone and this recovery cuts the torn piece.
  CFileAppender(Journals()).RecoverInterrupted();
  EXPECT_EQ(ReadBytes(m_path), "old\n");
  EXPECT_FALSE(JournalsLeft());
}

}  // namespace
