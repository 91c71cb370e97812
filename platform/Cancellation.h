#pragma once

#include <atomic>

// The user's request to stop a wait: set on the window's thread, read by the
// transfer under way on another.
class CCancelFlag {
public:
  void Set() { m_set.store(true); }
  bool IsSet() const { return m_set.load(); }

private:
  std::atomic<bool> m_set{false};
};

// Makes `flag` the one that the calling thread's transfers watch, for the
// life of the object (as a thread's interruption request does).
class CCancelScope {
public:
  explicit CCancelScope(const CCancelFlag& flag);
  ~CCancelScope();
  CCancelScope(const CCancelScope&) = delete;
  CCancelScope& operator=(const CCancelScope&) = delete;

private:
  const CCancelFlag* m_outer;
};

// True when the flag that the calling thread watches is set.
bool CancelRequested();
