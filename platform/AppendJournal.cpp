/*
 * Keeps one durable journal file per target file, named by device and inode, recording the file's
 * length before and after a pending append. A writer calls WriteJournal before changing the file
 * and DropJournal after; afterwards ListJournals finds leftovers, ReadJournal parses and checks
 * each, and RollBack cuts the file back. A journal holds three lines: a fixed header, five
 * numbers, and the path.
 */
#include "platform/AppendJournal.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kJournalHeader = "lexoria append journal 1";
constexpr const char* kJournalPrefix = "append-";

// Flushes the folder itself, so that a journal's creation or removal
// survives a crash of the machine.
void FlushFolder(const std::string& dir)
{
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  (void)::fsync(fd);
  ::close(fd);
}

std::string FolderOf(const std::string& path)
{
  return std::filesystem::path(path).parent_path().string();
}

bool WriteAllTo(int fd, const std::string& text)
{
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string JournalPath(const std::string& dir, dev_t device, ino_t inode)
{
  // Example: dir "/s", device 2049, inode 17 gives "/s/append-2049-17"; ListJournals finds
  // journals by this prefix.
  return dir + "/" + kJournalPrefix + std::to_string(device) + "-" + std::to_string(inode);
}

bool WriteJournal(const std::string& journalPath, const AppendNote& note)
{
  std::error_code ignored;
  std::filesystem::create_directories(FolderOf(journalPath), ignored);
  const int fd = ::open(journalPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  std::ostringstream text;
  text << kJournalHeader << '\n'
       << note.device << ' ' << note.inode << ' ' << note.oldLength << ' ' << note.newLength << ' '
       << (note.created ? 1 : 0) << '\n'
       << note.path << '\n';
  const bool written = WriteAllTo(fd, text.str()) && ::fsync(fd) == 0;
  // A failed write, flush or close removes the partial journal, so no half note is left behind.
  if (::close(fd) != 0 || !written) {
    ::unlink(journalPath.c_str());
    return false;
  }
  FlushFolder(FolderOf(journalPath));
  return true;
}

bool ReadJournal(const std::string& journalPath, AppendNote& note)
{
  const int fd = ::open(journalPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  // Reading stops after the read that takes the text past 64 KiB.
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);

  // A journal cut short while it was written names no append that began:
  // the file is changed only after the whole note is on disk.
  std::istringstream in(text);
  std::string header;
  int created = 0;
  AppendNote read;
  if (!std::getline(in, header) || header != kJournalHeader)
    return false;
  if (!(in >> read.device >> read.inode >> read.oldLength >> read.newLength >> created))
    return false;
  // Skips the line feed after the numbers, so getline reads the path line rather than an empty
  // rest.
  in.ignore(1);
  if (!std::getline(in, read.path) || read.path.empty())
    return false;
  // Rejects impossible notes, so RollBack never gets a negative target length or a new length
  // below the old one.
  if (read.oldLength < 0 || read.newLength < read.oldLength || (created != 0 && created != 1))
    return false;
  read.created = created == 1;
  note = read;
  return true;
}

void DropJournal(const std::string& journalPath)
{
  if (::unlink(journalPath.c_str()) == 0)
    FlushFolder(FolderOf(journalPath));
}

std::vector<std::string> ListJournals(const std::string& dir)
{
  std::vector<std::string> journals;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().filename().string().rfind(kJournalPrefix, 0) == 0)
      journals.push_back(it->path().string());
  }
  return journals;
}

bool RollBack(int fd, const AppendNote& note)
{
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return false;
  // Example: old 100, new 150. A size of 100 or less means nothing was appended, and 200 is more
  // than the append could add; both return true without cutting. A size of 120 is cut back to 100.
  if (info.st_size <= note.oldLength || info.st_size > note.newLength)
    return true;
  return ::ftruncate(fd, note.oldLength) == 0 && ::fsync(fd) == 0;
}
