#include "core/StringRoom.h"

// The room is written before it is read and cut where it was not: where the
// library can, it is not filled with zeros first (a tenth of the time of a
// field that needs many escapes).
void CStringRoom::Grow(std::size_t size)
{
#if defined(__cpp_lib_string_resize_and_overwrite)
  m_out.resize_and_overwrite(size, [](char*, std::size_t room) { return room; });
#else
  m_out.resize(size);
#endif
}
