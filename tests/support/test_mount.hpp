#pragma once
// A mount made for one test and undone when this goes: a small tmpfs on a folder (a file
// system of its own), or a folder or file shown in a second place as well, as `mount --bind`
// does. Mounting takes root or CAP_SYS_ADMIN; where it is not permitted, failure() says why
// and the test skips.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vesk::testing {

class TestMount {
 public:
  // A 4 MB tmpfs on `folder`, made where it is missing.
  static TestMount tmpfs(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return TestMount(folder, "vesk-test", "tmpfs", 0, "size=4m", "a tmpfs");
  }
  // `source` shown at `target` too; `target` is made where it is missing: a folder for a
  // folder, an empty file for a file.
  static TestMount bind(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::filesystem::create_directories(target.parent_path());
    if (std::filesystem::is_directory(source)) {
      std::filesystem::create_directories(target);
    } else if (!std::filesystem::exists(target)) {
      std::ofstream{target};
    }
    return TestMount(target, source.c_str(), nullptr, MS_BIND, nullptr, "a bind mount");
  }

  ~TestMount() {
    if (!failure_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  TestMount(const TestMount&) = delete;
  TestMount& operator=(const TestMount&) = delete;

  const std::optional<std::string>& failure() const { return failure_; }

 private:
  TestMount(std::filesystem::path at, const char* source, const char* type, unsigned long flags, const char* options,
            const char* what)
      : at_(std::move(at)) {
    if (::mount(source, at_.c_str(), type, flags, options) != 0) {
      failure_ = std::string(what) + " cannot be mounted here (" + std::strerror(errno) +
                 "): mounting takes root or CAP_SYS_ADMIN";
    }
  }

  std::filesystem::path at_;
  std::optional<std::string> failure_;
};

}  // namespace vesk::testing
