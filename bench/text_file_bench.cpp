// Reading a file into text, set against a plain read() of the same file into
// memory in the same run.
#include "bench/FloorRatio.h"
#include "bench/RepeatText.h"
#include "import/TextFile.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr double kMaxRatio = 2.0;

class CSilentMessages : public IMessageBox {
public:
  int Show(const MessageBoxRequest&) override { return 0; }
};

// A file that exists while the object lives.
class CBenchFile {
public:
  CBenchFile(const std::string& name, const std::string& bytes)
      : m_path((std::filesystem::temp_directory_path() /
                ("lexoria-bench-" + std::to_string(getpid()) + "-" + name))
                   .string())
  {
    std::ofstream(m_path, std::ios::binary) << bytes;
  }
  ~CBenchFile() { std::filesystem::remove(m_path); }
  CBenchFile(const CBenchFile&) = delete;
  CBenchFile& operator=(const CBenchFile&) = delete;

  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

// The floor: open, one read() into fresh memory of the file's size, close.
std::size_t PlainRead(const std::string& path, std::size_t size)
{
  const int fd = open(path.c_str(), O_RDONLY);
  const std::unique_ptr<char[]> buffer(new char[size]);
  const ssize_t count = read(fd, buffer.get(), size);
  benchmark::DoNotOptimize(buffer.get());
  close(fd);
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

// Medline-like lines; with `crlf` each ends in CR LF, as files from Windows
// do. The text is made at each width this processor offers.
void BM_ReadTextFile(benchmark::State& state)
{
  const auto size = static_cast<std::size_t>(state.range(0));
  const bool crlf = state.range(1) != 0;
  const auto width = static_cast<CTextMaker::Width>(state.range(2));
  static const char* const kWidthNames[] = {"byte", "vector16", "vector32", "vector64"};
  state.SetLabel(kWidthNames[state.range(2)]);
  const std::string line = "AU  - van der Berg JH" + std::string(crlf ? "\r\n" : "\n") +
                           "TI  - A title that runs on for a while before it wraps." +
                           (crlf ? "\r\n" : "\n");
  const CBenchFile file(crlf ? "crlf.txt" : "lf.txt", RepeatToSize(line, size));
  CSilentMessages messages;
  MeasureAgainstFloor(
      state, kMaxRatio, [&] { benchmark::DoNotOptimize(PlainRead(file.Path(), size)); },
      [&] {
        std::string text;
        ReadTextFile(text, file.Path(), messages, width);
        benchmark::DoNotOptimize(text);
      });
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadTextFile)
    ->Apply([](benchmark::internal::Benchmark* bench) {
      for (const std::int64_t size : {1 << 20, 8 << 20})
        for (const std::int64_t crlf : {0, 1})
          for (const auto width : {CTextMaker::Width::Byte, CTextMaker::Width::Vector16,
                                   CTextMaker::Width::Vector32, CTextMaker::Width::Vector64})
            if (width <= CTextMaker::Widest())
              bench->Args({size, crlf, static_cast<std::int64_t>(width)});
    })
    ->ArgNames({"bytes", "crlf", "width"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
