#include "import/TextFile.h"

#include "import/TextMaker.h"
#include "record/FormatString.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
// Read a piece at a time, so that each piece is still in the cache when the
// text is made of it.
constexpr std::size_t kPiece = std::size_t{256} << 10;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads the whole file into `bytes` (which must be empty) and hands each
// piece to `maker` as it arrives, when there is one.
bool ReadAll(const std::string& path, std::string& bytes, CTextMaker* maker)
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
  // Room for the expected size and a byte to see the end; it grows only for
  // what has no size or grew meanwhile.
  bytes.reserve(error ? kPiece : static_cast<std::size_t>(size) + 1);
  for (;;) {
    const std::size_t used = bytes.size();
    if (used == bytes.capacity())
      bytes.reserve(std::min(used * 2, kMaxFileBytes + 1));
    const std::size_t wanted = std::min(kPiece, bytes.capacity() - used);
    bytes.resize(used + wanted);
    const std::size_t count = std::fread(bytes.data() + used, 1, wanted, file.get());
    bytes.resize(used + count);
    if (bytes.size() > kMaxFileBytes)
      return false;
    const bool last = count < wanted;
    if (maker != nullptr)
      maker->Take(bytes, bytes.size(), last);
    if (last)
      return std::ferror(file.get()) == 0;  // a folder, for one, fails here
  }
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
  if (bytes.empty())
    return ReadAll(path, bytes, nullptr);
  std::string more;
  if (!ReadAll(path, more, nullptr))
    return false;
  bytes += more;
  return true;
}

bool ReadTextFile(std::string& text, const std::string& path, IMessageBox& messages)
{
  std::string bytes;
  CTextMaker maker;
  if (!ReadAll(path, bytes, &maker)) {
    ShowError(messages, FormatOneString(LoadResString(IDS_OPEN_FAILED), path));
    return false;
  }
  if (bytes.empty())
    return false;
  bytes.resize(maker.Length());
  text = std::move(bytes);
  return true;
}
