/*
 * Each thread points at its watched flag; nested scopes stack, each destructor restoring the flag
 * it replaced.
 */
#include "platform/Cancellation.h"

namespace {
thread_local const CCancelFlag* t_watched = nullptr;
}  // namespace

CCancelScope::CCancelScope(const CCancelFlag& flag) : m_outer(t_watched)
{
  t_watched = &flag;
}

CCancelScope::~CCancelScope()
{
  t_watched = m_outer;
}

bool CancelRequested()
{
  return t_watched != nullptr && t_watched->IsSet();
}
