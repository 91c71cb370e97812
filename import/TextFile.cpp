#include "import/TextFile.h"

#include "record/FormatString.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr std::size_t kFirstChunk = 65536;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The text as a text-mode read delivers it: ending at the first NUL byte,
// each CR LF pair turned into LF. Done in place, a span at a time.
void ToText(std::string& bytes)
{
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  if (nul != nullptr)
    bytes.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
  char* const begin = bytes.data();
  char* const end = begin + bytes.size();
  char* cr = static_cast<char*>(std::memchr(begin, '\r', bytes.size()));
  if (cr == nullptr)
    return;
  char* out = cr;
  for (char* at = cr; at < end;) {
    const std::size_t rest = static_cast<std::size_t>(end - at - 1);
    char* next = static_cast<char*>(std::memchr(at + 1, '\r', rest));
    if (next == nullptr)
      next = end;
    // `at` is a CR: it goes when a LF follows.
    const char* from = at + 1 < end && at[1] == '\n' ? at + 1 : at;
    const std::size_t count = static_cast<std::size_t>(next - from);
    std::memmove(out, from, count);
    out += count;
    at = next;
  }
  bytes.resize(static_cast<std::size_t>(out - begin));
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file)
    return false;
  // Refuse an oversized file before reading any of it; the count below
  // still guards what has no size, such as a pipe.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxFileBytes)
    return false;
  // One read of the expected size plus a byte to see the end; the loop
  // goes on only for what has no size or grew meanwhile.
  std::string buffer(error ? kFirstChunk : static_cast<std::size_t>(size) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == buffer.size())
      buffer.resize(std::min(buffer.size() * 2, kMaxFileBytes + 1));
    const std::size_t wanted = buffer.size() - used;
    const std::size_t count = std::fread(buffer.data() + used, 1, wanted, file.get());
    used += count;
    if (used > kMaxFileBytes)
      return false;
    if (count < wanted) {
      if (std::ferror(file.get()) != 0)
        return false;  // a folder, for one, fails here
      break;
    }
  }
  buffer.resize(used);
  if (bytes.empty())
    bytes = std::move(buffer);
  else
    bytes += buffer;
  return true;
}

bool ReadTextFile(std::string& text, const std::string& path, IMessageBox& messages)
{
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    ShowError(messages, FormatOneString(LoadResString(IDS_OPEN_FAILED), path));
    return false;
  }
  if (bytes.empty())
    return false;
  ToText(bytes);
  text = std::move(bytes);
  return true;
}
