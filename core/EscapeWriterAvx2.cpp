// The escape writer's vector widths: the walk compiled for AVX2.
#if defined(__x86_64__)

#include "core/EscapeWriterSteps.h"

namespace escape_writing {
namespace {

__attribute__((target("avx2,bmi"))) void WriteAvx2(CEscapeWriter& writer)
{
  writer.Write();
}

}  // namespace

// A plain function, so that its callers need not be compiled for AVX2.
void WriteWithVectors(CEscapeWriter& writer)
{
  WriteAvx2(writer);
}

}  // namespace escape_writing

#endif
