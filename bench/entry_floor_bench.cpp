// Rendering an entry whose abstract is 1 MiB, and printing a record on the
// command line, each set against copying the same text in the same run.
#include "bench/FloorRatio.h"
#include "bench/RepeatText.h"
#include "cli/RecordPrinter.h"
#include "core/EntryRenderer.h"
#include "record/ArticleRecord.h"
#include "record/ByteStops.h"

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

namespace {

constexpr double kMaxRenderRatio = 10.0;
constexpr double kMaxPrintRatio = 5.0;
constexpr std::size_t kFieldSize = std::size_t{1} << 20;

const char kTemplate[] = "@article{###KEY###,\n  author = {###AU###},\n  title = {###TI###},\n"
                         "  journal = {###TA###},\n  year = {###DP###},\n  volume = {###VI###},\n"
                         "  number = {###IP###},\n  pages = {###PG###},\n  note = {###NOTE###},\n"
                         "  url = {###URL###},\n  language = {###LA###}\n}\n";

// Abstract-like text; `extra` is mixed into every sentence.
std::string FieldText(const std::string& extra)
{
  return RepeatToSize("Patients (n = 120) were treated with 5 mg/kg" + extra +
                          " for 12 weeks; the effect was significant.\n",
                      kFieldSize);
}

CArticleRecord RecordWithNote(const std::string& note)
{
  CArticleRecord record;
  record.m_strAuthors = "van der Berg JH and Smith J";
  record.m_strCiteKey = "vanderBerg2002";
  record.m_strTitle = "A title";
  record.m_strJournal = "N Engl J Med";
  record.m_strYear = "2002";
  record.m_strNote = note;
  return record;
}

std::string WithModifier(const std::string& templateText, const std::string& modifier)
{
  std::string out = templateText;
  for (std::size_t at = out.find("###NOTE###"); at != std::string::npos;
       at = out.find("###NOTE###", at + 1))
    out.replace(at, 10, "###NOTE|" + modifier + "###");
  return out;
}

// Args: 0 a bare placeholder; 1 a field holding '#' (placeholders filled in
// one after the other); 2.. the note escaped for latex, html, rtf, csv, plain.
// Then the width the escaping steps in: the note is escaped at each one this
// processor offers, the others are filled in at the widest only.
void BM_RenderEntryVsCopy(benchmark::State& state)
{
  static const char* const kModifiers[] = {"latex", "html", "rtf", "csv", "plain"};
  static const char* const kWidthNames[] = {"byte", "vector16", "vector32", "vector64"};
  const auto mode = static_cast<std::size_t>(state.range(0));
  const auto width = static_cast<CByteStops::Width>(state.range(1));
  const CArticleRecord record = RecordWithNote(FieldText(mode == 1   ? " (#3)"
                                                         : mode >= 2 ? " <i>in vivo</i> & 50%"
                                                                     : ""));
  const std::string templateText =
      mode >= 2 ? WithModifier(kTemplate, kModifiers[mode - 2]) : std::string(kTemplate);
  state.SetLabel(std::string(mode == 0   ? "bare"
                             : mode == 1 ? "field with #"
                                         : kModifiers[mode - 2]) +
                 " " + kWidthNames[state.range(1)]);
  MeasureAgainstFloor(
      state, kMaxRenderRatio, [&] { benchmark::DoNotOptimize(std::string(record.m_strNote)); },
      [&] { benchmark::DoNotOptimize(RenderEntry(record, templateText, " and ", width)); });
}
BENCHMARK(BM_RenderEntryVsCopy)
    ->Apply([](benchmark::internal::Benchmark* bench) {
      const auto widest = CByteStops::Widest();
      for (std::int64_t mode = 0; mode <= 6; ++mode)
        for (const auto width : {CByteStops::Width::Byte, CByteStops::Width::Vector16,
                                 CByteStops::Width::Vector32, CByteStops::Width::Vector64})
          if (width == widest || (mode >= 2 && width > CByteStops::Width::Byte && width < widest))
            bench->Args({mode, static_cast<std::int64_t>(width)});
    })
    ->Unit(benchmark::kMillisecond);

// What a terminal or pipe gets: the bytes appended to memory reserved once.
class CMemorySink : public std::streambuf {
public:
  explicit CMemorySink(std::size_t capacity) { m_bytes.reserve(capacity); }
  void Clear() { m_bytes.clear(); }

protected:
  std::streamsize xsputn(const char* data, std::streamsize count) override
  {
    m_bytes.append(data, static_cast<std::size_t>(count));
    return count;
  }
  int_type overflow(int_type c) override
  {
    if (c != traits_type::eof())
      m_bytes += static_cast<char>(c);
    return c;
  }

private:
  std::string m_bytes;
};

// Args: how many bytes in 64 need an escape (a tab, a line end, a backslash);
// the width the escaper steps in, each one this processor offers.
void BM_PrintRecordVsCopy(benchmark::State& state)
{
  const auto width = static_cast<CValueEscaper::Width>(state.range(1));
  static const char* const kWidthNames[] = {"word", "vector16", "vector32", "vector64"};
  state.SetLabel(kWidthNames[state.range(1)]);
  std::string unit(64, 'x');
  for (std::int64_t i = 0; i < state.range(0); ++i)
    unit[static_cast<std::size_t>(i * 7 % 63)] = "\t\n\r\\"[i % 4];
  const CArticleRecord record = RecordWithNote(RepeatToSize(unit, kFieldSize));
  CMemorySink sink(2 * kFieldSize + 4096);
  std::ostream out(&sink);
  std::string copy;
  copy.reserve(kFieldSize);
  MeasureAgainstFloor(
      state, kMaxPrintRatio,
      [&] {
        copy.assign(record.m_strNote);
        benchmark::DoNotOptimize(copy.data());
      },
      [&] {
        sink.Clear();
        PrintRecord(out, record, width);
      });
}
BENCHMARK(BM_PrintRecordVsCopy)
    ->Apply([](benchmark::internal::Benchmark* bench) {
      for (const std::int64_t escapes : {0, 1, 4})
        for (const auto width : {CValueEscaper::Width::Word, CValueEscaper::Width::Vector16,
                                 CValueEscaper::Width::Vector32, CValueEscaper::Width::Vector64})
          if (width <= CValueEscaper::Widest())
            bench->Args({escapes, static_cast<std::int64_t>(width)});
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace
