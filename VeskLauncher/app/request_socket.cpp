/*
 * Holds the asking side of the request socket and the rules both sides share: where the socket
 * lies and what its folder must be like. The path is derived from the runtime folder and the data
 * folder alone, so two processes given the same pair find each other without any further exchange.
 * Asking is one blocking round: connect, check the peer's user, send the request, end the sending
 * side and read the answer until the peer closes.
 */
#include "app/request_socket.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/request_wire.hpp"
#include "foundation/file_descriptor.hpp"

namespace vesk {

namespace {

// A 64-bit FNV-1a hash of the data folder's path, which names its socket: a path of any
// length, in a name of fixed length.
std::string nameFor(const std::filesystem::path& dataFolder) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char byte : dataFolder.string()) {
    // Each byte is mixed in before the multiplication, which wraps at 64 bits as the hash intends.
    // The result depends on the path's spelling: "/a" and "/a/" give different sockets.
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string name = "requests-";
  // Goes from the top four bits to the lowest, keeping leading zeros: always 16 digits, so the
  // name has 9 + 16 = 25 characters.
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xf];
  return name;
}

bool sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A peer that has gone gives an error here instead of a SIGPIPE that would end the process. A
    // send may take only part of the bytes; the rest goes round again.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// The answer, read to its end; nothing when none came in time.
std::optional<std::string> answerOf(int fd) {
  constexpr std::size_t kMaxAnswerBytes = 4096;
  std::string answer;
  char buffer[512];
  // Bounds what a peer can make this process hold: the last piece may start at 4096 bytes, so at
  // most 4096 + 512 = 4608 are kept.
  while (answer.size() <= kMaxAnswerBytes) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    // A receive timeout arrives here as an error too, and what was read before it is dropped.
    if (got < 0) return std::nullopt;
    if (got == 0) return answer;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  return answer;
}

}  // namespace

std::optional<std::filesystem::path> requestSocketPath(const std::string& runtimeFolder,
                                                       const std::filesystem::path& dataFolder) {
  // An unset runtime folder arrives as an empty string and gives no socket; a relative one would
  // depend on the current directory.
  if (runtimeFolder.empty() || runtimeFolder.front() != '/' || dataFolder.empty()) return std::nullopt;
  std::filesystem::path socket = std::filesystem::path(runtimeFolder) / "vesk-launcher" / nameFor(dataFolder);
  if (socket.native().size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
  return socket;
}

std::optional<std::filesystem::path> requestSocketOfThisSession(const std::filesystem::path& dataFolder) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return requestSocketPath(runtime ? runtime : "", dataFolder);
}

std::optional<std::string> problemWithSocketFolder(const std::filesystem::path& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return folder.string() + " cannot be read: " + std::strerror(errno) + ".";
  if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder.";
  if (info.st_uid != ::getuid()) return folder.string() + " belongs to another user.";
  // Any permission bit for group or others counts: 0700 passes, 0750 does not.
  if ((info.st_mode & 077) != 0) return folder.string() + " may be entered by other users.";
  return std::nullopt;
}

SocketAnswer askThroughRequestSocket(const LaunchRequest& request, const std::filesystem::path& socket, int waitMs) {
  // A request too long for the socket goes the slow way: the application asks on the bus.
  const std::string bytes = encodeRequest(request);
  if (bytes.empty() || socket.native().size() >= sizeof(sockaddr_un::sun_path)) return {};
  if (problemWithSocketFolder(socket.parent_path())) return {};
  FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return {};
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.native().size());
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  // Only a copy of this user's is asked.
  ucred peer{};
  socklen_t length = sizeof peer;
  if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) return {};
  // For 1500 ms this is 1 s and 500000 µs. It bounds each send and receive, not the whole
  // exchange, and 0 would mean waiting without limit.
  const timeval wait{.tv_sec = waitMs / 1000, .tv_usec = (waitMs % 1000) * 1000};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  // Ending the sending side tells the listener that the request is complete; without it, both
  // sides would wait. From here on a failure is `silent`, not the default answer, as the request
  // may have arrived.
  if (!sendAll(fd.get(), bytes) || ::shutdown(fd.get(), SHUT_WR) != 0) return {.kind = SocketAnswer::Kind::silent};
  const auto answer = answerOf(fd.get());
  if (!answer || answer->empty()) return {.kind = SocketAnswer::Kind::silent};
  // Must match in full; the refusal below needs only its prefix, and the text after it becomes the
  // problem.
  if (*answer == kRequestTaken) return {.kind = SocketAnswer::Kind::answered};
  std::string problem = "it gave an answer this version does not know";
  if (answer->starts_with(kRequestRefusedPrefix)) {
    problem = answer->substr(kRequestRefusedPrefix.size());
    while (!problem.empty() && problem.back() == '\n') problem.pop_back();
  }
  return {.kind = SocketAnswer::Kind::refused, .problem = problem};
}

}  // namespace vesk
