#pragma once
// The built vesk-mcp as a running child with pipes on both ends, for tests that stream input,
// read answers as they come and look at the process while it waits for more.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vesk::testing {

class RunningServer {
 public:
  explicit RunningServer(const std::filesystem::path& dataFolder) {
    ::signal(SIGPIPE, SIG_IGN);  // a server that stopped reading fails send() instead
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(out[1], STDOUT_FILENO);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDERR_FILENO);
      ::setenv("VESK_DATA_DIR", dataFolder.c_str(), 1);
      ::execl(VESK_MCP_BINARY, VESK_MCP_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~RunningServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    closeInput();
    if (output_ >= 0) ::close(output_);
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  pid_t pid() const { return pid_; }

  // False once the server stopped reading.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(input_, bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // The next reply line without its line feed; empty at the end of the output.
  std::string readLine() {
    std::string line;
    while (true) {
      std::size_t newline = buffered_.find('\n');
      if (newline != std::string::npos) {
        line = buffered_.substr(0, newline);
        buffered_.erase(0, newline + 1);
        return line;
      }
      char chunk[65536];
      ssize_t n = ::read(output_, chunk, sizeof chunk);
      if (n <= 0) return std::exchange(buffered_, {});
      buffered_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // The most memory the server has had resident so far, in bytes (VmHWM).
  std::size_t peakResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (status >> key) {
      if (key == "VmHWM:") {
        std::size_t kib = 0;
        status >> kib;
        return kib * 1024;
      }
    }
    return 0;
  }

  // The names of the files the server has mapped (its program and the libraries it loaded),
  // each once.
  std::set<std::string> mappedFileNames() const {
    std::set<std::string> names;
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
      const std::size_t path = line.find('/');
      if (path != std::string::npos) names.insert(std::filesystem::path(line.substr(path)).filename().string());
    }
    return names;
  }

  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  // Ends the input and waits for the exit; the exit status, or -1 after a signal.
  int finish() {
    closeInput();
    return wait();
  }

 private:
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string buffered_;
};

}  // namespace vesk::testing
