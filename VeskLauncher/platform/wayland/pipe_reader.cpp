#include "platform/wayland/pipe_reader.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vesk::wayland {

namespace {

// As much as one turn of the event loop reads: a large copy comes in many turns, and the loop
// does its other work between them.
constexpr std::size_t kChunk = 256 * 1024;

}  // namespace

void PipeReader::start(int fd, std::size_t limit, Clock::time_point answerBy, std::chrono::milliseconds patience,
                       QObject& parent, Done done) {
  new PipeReader(fd, limit, answerBy, patience, parent, std::move(done));  // owned by `parent` until it is done
}

PipeReader::PipeReader(int fd, std::size_t limit, Clock::time_point answerBy, std::chrono::milliseconds patience,
                       QObject& parent, Done done)
    : QObject(&parent), fd_(fd), limit_(limit), patience_(patience), answerBy_(answerBy), done_(std::move(done)) {
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  readable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(readable_.get(), &QSocketNotifier::activated, this, [this] { readSome(); });
  giveUp_.setSingleShot(true);
  giveUp_.setTimerType(Qt::PreciseTimer);
  connect(&giveUp_, &QTimer::timeout, this, [this] { finish(std::nullopt); });
  giveUp_.start(
      std::max(std::chrono::ceil<std::chrono::milliseconds>(answerBy - Clock::now()), std::chrono::milliseconds(0)));
}

PipeReader::~PipeReader() {
  readable_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void PipeReader::readSome() {
  std::string chunk(kChunk, '\0');
  for (;;) {
    const ssize_t got = ::read(fd_, chunk.data(), chunk.size());
    if (got > 0) {
      bytes_.append(chunk.data(), std::min<std::size_t>(static_cast<std::size_t>(got), limit_ + 1 - bytes_.size()));
      if (bytes_.size() > limit_) return finish(std::move(bytes_));
      giveUp_.start(patience_);  // the writer is at work: its patience starts again
      return;                    // the rest on the loop's next turns
    }
    if (got == 0) {
      // A loop that woke late may see the end before its deadline's timer.
      if (bytes_.empty() && Clock::now() > answerBy_) return finish(std::nullopt);
      return finish(std::move(bytes_));
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    return finish(std::nullopt);
  }
}

void PipeReader::finish(std::optional<std::string> read) {
  readable_.reset();
  giveUp_.stop();
  ::close(fd_);
  fd_ = -1;
  auto done = std::move(done_);
  deleteLater();
  if (done) done(std::move(read));
}

}  // namespace vesk::wayland
