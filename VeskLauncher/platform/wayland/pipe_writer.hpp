#pragma once
// Writes bytes into a pipe that another program reads, on the main thread's event loop, woken
// by the pipe alone: it never waits for the reader, stops when the reader closes its end, and
// gives up on a reader that lets its patience pass without taking a byte. Main thread only.
#include <chrono>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

namespace vesk::wayland {

class PipeWriter final : public QObject {
 public:
  // Writes `bytes` into the pipe's write end `fd`, which it takes over and closes once all is
  // written, the reader has gone or its patience has passed; the writer is deleted then, or
  // with `parent` when that comes first.
  static void start(int fd, QByteArray bytes, std::chrono::milliseconds patience, QObject& parent);
  ~PipeWriter() override;

 private:
  PipeWriter(int fd, QByteArray bytes, std::chrono::milliseconds patience, QObject& parent);
  void writeSome();
  void finish();

  int fd_;
  QByteArray bytes_;
  qsizetype written_ = 0;
  std::unique_ptr<QSocketNotifier> writable_;
  QTimer patience_;
};

}  // namespace vesk::wayland
