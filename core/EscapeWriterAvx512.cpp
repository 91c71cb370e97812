// The escape writer's AVX-512 width: runs copied 64 bytes a move.
#if defined(__x86_64__)

#include "core/EscapeWriterSteps.h"

namespace escape_writing {
namespace {

__attribute__((target("avx512f,avx512bw,avx2,bmi"))) void WriteAvx512(CEscapeWriter& writer)
{
  writer.Write<64>();
}

}  // namespace

// A plain function, so that its callers need not be compiled for AVX-512.
void WriteWithAvx512(CEscapeWriter& writer)
{
  WriteAvx512(writer);
}

}  // namespace escape_writing

#endif
