// The escape writer's AVX2 width: runs copied 32 bytes a move.
#if defined(__x86_64__)

#include "core/EscapeWriterSteps.h"

namespace escape_writing {
namespace {

__attribute__((target("avx2,bmi"))) void WriteAvx2(CEscapeWriter& writer)
{
  writer.Write<32>();
}

}  // namespace

// A plain function, so that its callers need not be compiled for AVX2.
void WriteWithAvx2(CEscapeWriter& writer)
{
  WriteAvx2(writer);
}

}  // namespace escape_writing

#endif
