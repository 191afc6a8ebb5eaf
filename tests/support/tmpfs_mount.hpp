#pragma once
// A small tmpfs mounted on a folder for one test, a file system of its own, unmounted when this
// goes. Mounting takes root or CAP_SYS_ADMIN; where it is not permitted, failure() says why
// and the test skips.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace vesk::testing {

class TmpfsMount {
 public:
  explicit TmpfsMount(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    if (::mount("vesk-test", folder_.c_str(), "tmpfs", 0, "size=4m") != 0) {
      failure_ = "a file system cannot be mounted here (" + std::string(std::strerror(errno)) +
                 "): mounting a tmpfs takes root or CAP_SYS_ADMIN";
    }
  }
  ~TmpfsMount() {
    if (!failure_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  const std::optional<std::string>& failure() const { return failure_; }

 private:
  std::filesystem::path folder_;
  std::optional<std::string> failure_;
};

}  // namespace vesk::testing
