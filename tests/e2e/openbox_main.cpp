// vesk_test_openbox: openbox for the end-to-end script, on DISPLAY. Prints "ready" once
// openbox manages the screen and keeps it running until SIGTERM or SIGINT, then stops it.
#include <signal.h>

#include <exception>
#include <iostream>

#include "support/openbox.hpp"

int main() {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  try {
    vesk::testing::Openbox openbox;
    std::cout << "ready" << std::endl;
    int signal = 0;
    sigwait(&ending, &signal);
  } catch (const std::exception& error) {
    std::cerr << "vesk_test_openbox: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
