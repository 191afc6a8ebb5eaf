#include "platform/wayland/pipe_writer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace vesk::wayland {

namespace {

// As much as one turn of the event loop writes: a large content goes in many turns, and the
// loop does its other work between them.
constexpr qsizetype kChunk = 256 * 1024;

// write(2), except that a reader gone before the end does not end this process with SIGPIPE:
// the signal is held back on this thread for the call, and the one the call raised taken.
ssize_t writeWithoutPipeSignal(int fd, const char* data, std::size_t size) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const ssize_t wrote = ::write(fd, data, size);
  const int error = errno;
  if (wrote < 0 && error == EPIPE && !pendingBefore) {
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return wrote;
}

}  // namespace

void PipeWriter::start(int fd, QByteArray bytes, std::chrono::milliseconds patience, QObject& parent) {
  new PipeWriter(fd, std::move(bytes), patience, parent);  // owned by `parent` until it is done
}

PipeWriter::PipeWriter(int fd, QByteArray bytes, std::chrono::milliseconds patience, QObject& parent)
    : QObject(&parent), fd_(fd), bytes_(std::move(bytes)) {
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
  connect(writable_.get(), &QSocketNotifier::activated, this, [this] { writeSome(); });
  patience_.setSingleShot(true);
  patience_.setInterval(patience);
  connect(&patience_, &QTimer::timeout, this, [this] { finish(); });
  patience_.start();
}

PipeWriter::~PipeWriter() {
  writable_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void PipeWriter::writeSome() {
  for (;;) {
    const qsizetype size = std::min(kChunk, bytes_.size() - written_);
    if (size == 0) return finish();
    const ssize_t wrote = writeWithoutPipeSignal(fd_, bytes_.constData() + written_, static_cast<std::size_t>(size));
    if (wrote > 0) {
      written_ += wrote;
      patience_.start();  // the reader is at work: its patience starts again
      if (written_ == bytes_.size()) return finish();
      return;  // the rest on the loop's next turns
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    return finish();  // the reader has gone: it took what it wanted
  }
}

void PipeWriter::finish() {
  writable_.reset();
  patience_.stop();
  ::close(fd_);
  fd_ = -1;
  deleteLater();
}

}  // namespace vesk::wayland
