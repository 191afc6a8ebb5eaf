#pragma once
// While one lives, the calling thread, each thread it starts meanwhile and each program those
// start are held to file permissions even where the tests run as root: the capabilities that
// override them leave its effective set, a program started as root is given none (SECBIT_NOROOT),
// and both come back when it goes. Capabilities and their securebits belong to a thread on Linux,
// so the rest of the program keeps its own.
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vesk::testing {

class HeldToFilePermissions {
 public:
  HeldToFilePermissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &header, saved_) != 0) return;
    savedBits_ = ::prctl(PR_GET_SECUREBITS);
    noRoot_ = savedBits_ >= 0 && ::prctl(PR_SET_SECUREBITS, savedBits_ | SECBIT_NOROOT) == 0;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    for (unsigned capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      lowered[capability / 32].effective &= ~(1u << (capability % 32));
    lowered_ = ::syscall(SYS_capset, &header, lowered) == 0;
  }
  ~HeldToFilePermissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (lowered_) ::syscall(SYS_capset, &header, saved_);
    if (noRoot_) ::prctl(PR_SET_SECUREBITS, savedBits_);
  }
  HeldToFilePermissions(const HeldToFilePermissions&) = delete;
  HeldToFilePermissions& operator=(const HeldToFilePermissions&) = delete;

 private:
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
  int savedBits_ = -1;
  bool noRoot_ = false;
};

}  // namespace vesk::testing
