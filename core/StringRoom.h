#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// Room made ahead at the end of a string, written through a pointer; the
// string grows by doubling where that is not enough. Finish() cuts the
// string to what was written.
class CStringRoom {
public:
  CStringRoom(std::string& out, std::size_t room) : m_out(out), m_start(out.size())
  {
    Grow(m_start + room);
  }

  char* Start() { return m_out.data() + m_start; }
  char* End() { return m_out.data() + m_out.size(); }

  // `at`, or where it stands after the string grew, with `count` bytes of room.
  char* Ensure(char* at, std::size_t count)
  {
    if (count <= static_cast<std::size_t>(End() - at))
      return at;
    const auto used = static_cast<std::size_t>(at - m_out.data());
    Grow(std::max(2 * m_out.size(), used + count));
    return m_out.data() + used;
  }

  void Finish(char* at) { m_out.resize(static_cast<std::size_t>(at - m_out.data())); }

private:
  // Makes the string `size` bytes long; what it gains is not set.
  void Grow(std::size_t size);

  std::string& m_out;
  std::size_t m_start;
};
