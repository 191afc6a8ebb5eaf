// A worker that never ends, for the checks of the launcher's end: preloaded into the built
// application (LD_PRELOAD; the program users run is static and loads nothing), it starts a
// thread named "stuck-worker" blocked in a read of a pipe that nobody writes, and the
// process's end joins it, as a service's end joins a worker stuck in the file system.
#include <pthread.h>
#include <unistd.h>

#include <thread>

namespace {

struct StuckWorker {
  int pipeEnds[2] = {-1, -1};
  std::thread thread;

  StuckWorker() {
    if (::pipe(pipeEnds) != 0) return;
    thread = std::thread([end = pipeEnds[0]] {
      char byte = 0;
      [[maybe_unused]] const ssize_t got = ::read(end, &byte, 1);
    });
    ::pthread_setname_np(thread.native_handle(), "stuck-worker");
  }
  ~StuckWorker() {
    if (thread.joinable()) thread.join();
  }
};

StuckWorker worker;

}  // namespace
