#include "bench/RepeatText.h"
#include "bench/TextSizes.h"
#include "core/EntryRenderer.h"
#include "core/FieldEscaping.h"
#include "core/KeyProposal.h"
#include "import/XmlText.h"
#include "record/ArticleRecord.h"

#include <benchmark/benchmark.h>

#include <string>

// Rendering, escaping and decoding go once over their text: the time per byte
// stays the same from 128 KiB to 8 MiB.

namespace {

const std::string kAbstract =
    "Levels of <i>E. coli</i> fell by 87% (p < 0.05) & \xCE\xB1-synuclein \xE2\x89\xA4 5 "
    "\xC2\xB5g/ml at 10<sup>5</sup> CFU; \"super-spreaders\" {A} C:\\Data M\xC3\xBCller. ";

void BM_EscapeField(benchmark::State& state)
{
  const std::string text = RepeatToSize(kAbstract, static_cast<std::size_t>(state.range(0)));
  const auto format = static_cast<FieldFormat>(state.range(1));
  for (auto _ : state)
    benchmark::DoNotOptimize(EscapeField(text, format));
  CountTextBytes(state);
}
BENCHMARK(BM_EscapeField)
    ->ArgsProduct({{128 << 10, 1 << 20, 8 << 20},
                   {static_cast<int>(FieldFormat::Latex), static_cast<int>(FieldFormat::Rtf)}})
    ->Unit(benchmark::kMillisecond);

// A template as long as the argument, full of modified placeholders and of
// "###" that start none, with every field a short text.
void BM_RenderEntry(benchmark::State& state)
{
  const std::string templateBlock = RepeatToSize(
      "@article{###KEY###, title = {{###TI|latex###}}, ### note = {###NOTE|latex###}}\n",
      static_cast<std::size_t>(state.range(0)));
  CArticleRecord record;
  record.m_strTitle = "Survival of <i>E. coli</i> & more";
  record.m_strNote = "87% in Germany";
  record.m_strCiteKey = "Smith2001";
  for (auto _ : state)
    benchmark::DoNotOptimize(RenderEntry(record, templateBlock, " and "));
  CountTextBytes(state);
}
BENCHMARK(BM_RenderEntry)->Apply(AtTextSizes);

void BM_DecodeXmlReferences(benchmark::State& state)
{
  const std::string text = RepeatToSize("Cells &amp; genes &lt;i&gt;in vivo&lt;/i&gt; &#946; & co ",
                                        static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodeXmlReferences(text));
  CountTextBytes(state);
}
BENCHMARK(BM_DecodeXmlReferences)->Apply(AtTextSizes);

// A target file that holds the key and its first suffixes many times over.
void BM_ProposeFreeKey(benchmark::State& state)
{
  const std::string target =
      RepeatToSize("@article{Smith2001,\n@article{Smith2001a,\n  note = {x}\n",
                   static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(ProposeFreeKey("Smith2001", target));
  CountTextBytes(state);
}
BENCHMARK(BM_ProposeFreeKey)->Apply(AtTextSizes);

}  // namespace
