// The escape writer's 16-byte width, for x86-64 processors without AVX2:
// stops found with SSSE3, counted with POPCNT, runs copied 16 bytes a move.
#if defined(__x86_64__)

#include "core/EscapeWriterSteps.h"

namespace escape_writing {
namespace {

__attribute__((target("ssse3,popcnt"))) void WriteSsse3(CEscapeWriter& writer)
{
  writer.Write<16>();
}

}  // namespace

// A plain function, so that its callers need not be compiled for SSSE3.
void WriteWithSsse3(CEscapeWriter& writer)
{
  WriteSsse3(writer);
}

}  // namespace escape_writing

#endif
