#pragma once

#include "platform/FileAppender.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Appends `bytes` to `path` in a child process that is killed after the
// first piece is written, as a crash would, leaving its journal in `journals`.
inline ::testing::AssertionResult KilledMidAppend(const std::string& journals,
                                                  const std::string& path, const std::string& bytes)
{
  const pid_t pid = ::fork();
  if (pid == 0) {
    CFileAppender appender(journals);
    appender.SetPieceWritten([] { ::raise(SIGKILL); });
    appender.Append(path, bytes);
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    return ::testing::AssertionFailure() << "the child was not killed mid-append";
  return ::testing::AssertionSuccess();
}
