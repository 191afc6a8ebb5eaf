#pragma once
// For test programs whose services must live on a session bus of their own: the program
// starts itself again under tests/support/on_private_bus, once (the variable
// VESK_PRIVATE_SESSION_BUS marks the second start), which ends every service the bus started
// when the program ends. The target defines VESK_ON_PRIVATE_BUS as that script's path.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vesk::testing {

// Returns only in the program that runs on the private bus; the first start is replaced by
// the script, or ends with status 1 when that cannot start.
inline void runOnPrivateSessionBus(int argc, char** argv) {
  if (std::getenv("VESK_PRIVATE_SESSION_BUS")) return;
  ::setenv("VESK_PRIVATE_SESSION_BUS", "1", 1);
  char self[4096];
  ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  self[length > 0 ? length : 0] = '\0';
  std::vector<char*> arguments{const_cast<char*>(VESK_ON_PRIVATE_BUS), length > 0 ? self : argv[0]};
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  ::execv(VESK_ON_PRIVATE_BUS, arguments.data());
  std::fprintf(stderr, "Could not start %s (scripts/bootstrap installs dbus).\n", VESK_ON_PRIVATE_BUS);
  std::exit(1);
}

}  // namespace vesk::testing
