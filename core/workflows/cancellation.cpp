/*
 * Sets the flag before writing to the eventfd, so a thread that poll() wakes finds isCancelled()
 * already true; later calls write nothing.
 */
#include "workflows/cancellation.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace vesk {

Cancellation::Cancellation() : eventFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Cancellation::~Cancellation() {
  if (eventFd_ >= 0) ::close(eventFd_);
}

void Cancellation::cancel() {
  if (cancelled_.exchange(true) || eventFd_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] auto written = ::write(eventFd_, &one, sizeof one);
}

}  // namespace vesk
