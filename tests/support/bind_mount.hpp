#pragma once
// A folder or file mounted on a second place as well, as `mount --bind` does, for one test;
// unmounted when this goes. Mounting takes root or CAP_SYS_ADMIN; where it is not permitted,
// failure() says why and the test skips.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vesk::testing {

class BindMount {
 public:
  // `target` is made where it is missing: a folder for a folder, an empty file for a file.
  BindMount(const std::filesystem::path& source, std::filesystem::path target) : target_(std::move(target)) {
    std::filesystem::create_directories(target_.parent_path());
    if (std::filesystem::is_directory(source)) {
      std::filesystem::create_directories(target_);
    } else if (!std::filesystem::exists(target_)) {
      std::ofstream{target_};
    }
    if (::mount(source.c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      failure_ = "a folder cannot be bind-mounted here (" + std::string(std::strerror(errno)) +
                 "): mounting takes root or CAP_SYS_ADMIN";
    }
  }
  ~BindMount() {
    if (!failure_) ::umount2(target_.c_str(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

  const std::optional<std::string>& failure() const { return failure_; }

 private:
  std::filesystem::path target_;
  std::optional<std::string> failure_;
};

}  // namespace vesk::testing
