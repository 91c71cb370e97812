#include "import/TextFile.h"

#include "import/TextMaker.h"
#include "record/FormatString.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
// Read a piece at a time, so that each piece is still in the cache when the
// text is made of it. Each read() call costs about a microsecond beyond the
// copy, so what is left is read in one call once it is small enough to stay
// in the cache as a whole.
constexpr std::size_t kPiece = std::size_t{256} << 10;
constexpr std::size_t kRestInOneCall = std::size_t{2} << 20;

class CFileDescriptor {
public:
  explicit CFileDescriptor(int fd) : m_fd(fd) {}
  ~CFileDescriptor()
  {
    if (m_fd >= 0)
      close(m_fd);
  }
  CFileDescriptor(const CFileDescriptor&) = delete;
  CFileDescriptor& operator=(const CFileDescriptor&) = delete;

  int Get() const { return m_fd; }

private:
  int m_fd;
};

// Reads up to `wanted` bytes to `at`, fewer only at the end of the file (a
// pipe may deliver less at a time); -1 on an error.
ssize_t ReadPiece(int fd, char* at, std::size_t wanted)
{
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t count = read(fd, at + got, wanted - got);
    if (count == 0)
      break;
    if (count < 0) {
      if (errno == EINTR)
        continue;
      return -1;
    }
    got += static_cast<std::size_t>(count);
  }
  return static_cast<ssize_t>(got);
}

// Appends up to `wanted` bytes read from `fd` to `bytes`; how many, or -1 on
// an error. The room is not filled with zeros first where the library can
// leave it to the read.
ssize_t AppendPiece(int fd, std::string& bytes, std::size_t wanted)
{
  const std::size_t used = bytes.size();
  ssize_t result = 0;
#if defined(__cpp_lib_string_resize_and_overwrite)
  bytes.resize_and_overwrite(used + wanted, [&](char* data, std::size_t) {
    result = ReadPiece(fd, data + used, wanted);
    return used + static_cast<std::size_t>(std::max<ssize_t>(result, 0));
  });
#else
  bytes.resize(used + wanted);
  result = ReadPiece(fd, bytes.data() + used, wanted);
  bytes.resize(used + static_cast<std::size_t>(std::max<ssize_t>(result, 0)));
#endif
  return result;
}

// Reads the whole file and appends it to `bytes`, each piece made into text
// by `maker` as it arrives, when there is one (`bytes` then holds the text);
// `size` tells how many bytes the file had.
bool ReadAll(const std::string& path, std::string& bytes, CTextMaker* maker, std::size_t& size)
{
  size = 0;
  const std::size_t start = bytes.size();
  const CFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0)
    return false;
  // Refuse an oversized file before reading any of it; the count below
  // still guards what has no size, such as a pipe.
  struct stat info {};
  const bool sized = fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode);
  if (sized && static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes)
    return false;
  // Room for the expected size and a byte to see the end; it grows only for
  // what has no size or grew meanwhile.
  bytes.reserve(start + (sized ? static_cast<std::size_t>(info.st_size) + 1 : kPiece));
  for (;;) {
    const std::size_t used = bytes.size();
    if (used == bytes.capacity())
      bytes.reserve(std::min(used * 2, start + kMaxFileBytes + 1));
    const std::size_t room = bytes.capacity() - used;
    const std::size_t wanted = room <= kRestInOneCall ? room : kPiece;
    const ssize_t count = AppendPiece(file.Get(), bytes, wanted);
    if (count < 0)
      return false;  // a folder, for one, fails here
    size += static_cast<std::size_t>(count);
    if (size > kMaxFileBytes)
      return false;
    const bool last = static_cast<std::size_t>(count) < wanted;
    if (maker != nullptr)
      maker->Take(bytes, bytes.size(), last);
    if (last)
      return true;
  }
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
  const std::size_t before = bytes.size();
  std::size_t size = 0;
  if (ReadAll(path, bytes, nullptr, size))
    return true;
  bytes.resize(before);
  return false;
}

bool ReadTextFile(std::string& text, const std::string& path, IMessageBox& messages,
                  CTextMaker::Width width)
{
  std::string bytes;
  CTextMaker maker(width);
  std::size_t size = 0;
  if (!ReadAll(path, bytes, &maker, size)) {
    ShowError(messages, FormatOneString(LoadResString(IDS_OPEN_FAILED), path));
    return false;
  }
  if (size == 0)
    return false;
  text = std::move(bytes);
  return true;
}
