#include "import/TextFile.h"

#include "record/ByteStops.h"
#include "record/FormatString.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
// Read a piece at a time, so that each piece is still in the cache when the
// text is made of it.
constexpr std::size_t kPiece = std::size_t{256} << 10;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Turns the bytes into the text a text-mode read delivers, in place, a piece
// at a time as they arrive: the text ends at the first NUL byte, and each CR
// LF pair becomes LF.
class CTextMaker {
public:
  // Takes the bytes up to `end` (all there is when `last`).
  void Take(std::string& bytes, std::size_t end, bool last)
  {
    if (m_ended)
      return;
    // A CR at the end of a piece waits for the byte after it.
    const std::size_t limit = !last && end > m_done && bytes[end - 1] == '\r' ? end - 1 : end;
    static const CByteStops kStops(std::string_view("\0\r", 2), false);
    char* const data = bytes.data();
    while (m_done < limit) {
      const std::size_t stop = kStops.Find(std::string_view(data, limit), m_done);
      if (m_kept != m_done)
        std::memmove(data + m_kept, data + m_done, stop - m_done);
      m_kept += stop - m_done;
      m_done = stop;
      if (stop == limit)
        break;
      if (data[stop] == '\0') {
        m_ended = true;
        break;
      }
      ++m_done;  // the CR, kept unless a LF follows
      if (stop + 1 >= end || data[stop + 1] != '\n')
        data[m_kept++] = '\r';
    }
  }

  // The length of the text made so far.
  std::size_t Length() const { return m_kept; }

private:
  std::size_t m_done = 0;  // bytes looked at
  std::size_t m_kept = 0;  // length of the text made of them
  bool m_ended = false;    // a NUL byte ended the text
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
