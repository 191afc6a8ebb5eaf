#pragma once
// The tests' FUSE share (tests/fuse) mounted on a folder while this lives: a Trash whose folder
// never ends its listing, or whose item never answers, or a share where nothing answers, its root
// neither or only its root, or one whose 15 files answer each look after a second, or a Trash
// whose folder of many files is deleted slowly, the share going silent partway where asked. Where
// FUSE cannot mount (no /dev/fuse, not permitted), failure() says why and the test skips. When this
// goes the share's program is killed, which answers what it held with an error, and the mount is undone.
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
#include <vector>

namespace vesk::testing {

class FuseShare {
 public:
  enum class Kind { endless, stuck, dead, deadBelowRoot, slowLooks };

  // A trashed folder "slow" of `files` files, each deletion (of a file, the folder or its entry in
  // info/) answered `perDeletion` after it is asked; once `answeredDeletions` are answered, where
  // given, nothing more on the share is, and it writes "stuck".
  struct Slow {
    int files = 0;
    std::chrono::milliseconds perDeletion{};
    std::optional<int> answeredDeletions;
  };

  FuseShare(const std::filesystem::path& at, Kind kind) : FuseShare(at, {kindName(kind)}) {}
  FuseShare(const std::filesystem::path& at, const Slow& slow)
      : FuseShare(at, {"slow", std::to_string(slow.files), std::to_string(slow.perDeletion.count()),
                       std::to_string(slow.answeredDeletions.value_or(-1))}) {}
  ~FuseShare() {
    release();
    if (output_ >= 0) ::close(output_);
    ::umount2(at_.c_str(), MNT_DETACH);
  }
  FuseShare(const FuseShare&) = delete;
  FuseShare& operator=(const FuseShare&) = delete;

  const std::optional<std::string>& failure() const { return failure_; }
  pid_t program() const { return program_; }

  // Kills the share's program, which answers what it held with an error.
  void release() {
    if (program_ <= 0) return;
    ::kill(program_, SIGKILL);
    ::waitpid(program_, nullptr, 0);
    program_ = -1;
  }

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
  // Starts the program with the mount point, `kind` and the rest of `arguments` (after the
  // user id, which the program takes third).
  FuseShare(const std::filesystem::path& at, std::vector<std::string> arguments) : at_(at) {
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
    arguments.insert(arguments.begin() + 1, std::to_string(::getuid()));
    arguments.insert(arguments.begin(), at_.string());
    arguments.insert(arguments.begin(), VESK_FUSE_SHARE_BINARY);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    program_ = ::fork();
    if (program_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::execv(VESK_FUSE_SHARE_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    output_ = out[0];
    if (!awaitLine("ready", std::chrono::seconds(30)))
      failure_ = "the FUSE share could not be mounted here (it takes root or fusermount3 and /dev/fuse)";
  }

  static const char* kindName(Kind kind) {
    switch (kind) {
      case Kind::endless: return "endless";
      case Kind::stuck: return "stuck";
      case Kind::dead: return "dead";
      case Kind::deadBelowRoot: return "dead-below-root";
      case Kind::slowLooks: return "slow-looks";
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
