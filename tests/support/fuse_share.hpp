#pragma once
// The tests' FUSE share (tests/fuse) mounted on a folder while this lives: a Trash whose folder
// never ends its listing, or whose item never answers, a share where nothing answers, its root
// neither or only its root, or one whose 15 files answer each look after a second. Where FUSE cannot mount (no
// /dev/fuse, not permitted), failure() says why and the test skips. When this goes the share's program is killed, which
// answers what it held with an error, and the mount is undone.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vesk::testing {

class FuseShare {
 public:
  enum class Kind { endless, stuck, dead, deadBelowRoot, slow };

  FuseShare(const std::filesystem::path& at, Kind kind) : at_(at) {
    std::filesystem::create_directories(at_);
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      failure_ = "FUSE cannot be used here: /dev/fuse is missing or not open to this user";
      return;
    }
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
      failure_ = "no pipe for the share";
      return;
    }
    const std::string uid = std::to_string(::getuid());
    program_ = ::fork();
    if (program_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::execl(VESK_FUSE_SHARE_BINARY, VESK_FUSE_SHARE_BINARY, at_.c_str(), kindName(kind), uid.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    output_ = out[0];
    if (!awaitLine("ready", std::chrono::seconds(30)))
      failure_ = "the FUSE share could not be mounted here (it takes root or fusermount3 and /dev/fuse)";
  }
  ~FuseShare() {
    if (program_ > 0) {
      ::kill(program_, SIGKILL);
      ::waitpid(program_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
    ::umount2(at_.c_str(), MNT_DETACH);
  }
  FuseShare(const FuseShare&) = delete;
  FuseShare& operator=(const FuseShare&) = delete;

  const std::optional<std::string>& failure() const { return failure_; }
  pid_t program() const { return program_; }

  // Waits until the share writes `line` ("stuck": something is held in it now); false when it
  // ended first or the cap passed.
  bool awaitLine(const std::string& line, std::chrono::milliseconds cap) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    for (;;) {
      for (std::size_t end; (end = read_.find('\n')) != std::string::npos;) {
        const std::string got = read_.substr(0, end);
        read_.erase(0, end + 1);
        if (got == line) return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd wait{output_, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(output_, buffer, sizeof buffer);
      if (n <= 0) return false;
      read_.append(buffer, static_cast<std::size_t>(n));
    }
  }

 private:
  static const char* kindName(Kind kind) {
    switch (kind) {
      case Kind::endless: return "endless";
      case Kind::stuck: return "stuck";
      case Kind::dead: return "dead";
      case Kind::deadBelowRoot: return "dead-below-root";
      case Kind::slow: return "slow";
    }
    return "";
  }

  std::filesystem::path at_;
  pid_t program_ = -1;
  int output_ = -1;
  std::string read_;
  std::optional<std::string> failure_;
};

}  // namespace vesk::testing
