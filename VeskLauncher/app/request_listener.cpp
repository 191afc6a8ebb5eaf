/*
 * Serves requests on a Unix socket from the Qt event loop. listen() prepares the folder and the
 * bound socket before the object exists, so a constructed listener is already reachable. From
 * there a notifier accepts connections, each with its own notifier and deadline, and bytes gather
 * until the peer shuts down its sending side, which marks the end of the request. Every way a
 * connection ends while the listener lives goes through close(), which destroys its record.
 */
#include "app/request_listener.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QSocketNotifier>
#include <QTimer>

#include "app/request_socket.hpp"
#include "app/request_wire.hpp"

namespace vesk {

namespace {

ListenError failed(const std::filesystem::path& socket, const std::string& why) {
  return ListenError{"Later starts cannot reach this copy through " + socket.string() + ": " + why};
}

std::string systemError() { return std::string(std::strerror(errno)) + "."; }

// Makes the socket's folder, or an existing folder of ours private again.
std::optional<std::string> prepareFolder(const std::filesystem::path& folder) {
  // A folder that exists already is no failure here; whether it is fit for use is decided by the
  // check at the end.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "its folder cannot be made: " + systemError();
  struct stat info {};
  // lstat() does not follow a symbolic link, so the mode is tightened only on a real folder of
  // this user's, never on what a link points to.
  if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
      (info.st_mode & 077) != 0) {
    ::chmod(folder.c_str(), 0700);
  }
  return problemWithSocketFolder(folder);
}

void sendAnswer(int fd, std::string_view answer) {
  // A few bytes into an empty socket buffer: never waits. A peer that has gone misses them.
  [[maybe_unused]] const ssize_t sent = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

// One accepted peer. The record owns the descriptor by convention only: it has no destructor, so
// whoever drops it must close `fd` first. The notifier and timer are children of the listener.
struct RequestListener::Connection {
  int fd = -1;
  std::string bytes;
  QSocketNotifier* readable = nullptr;
  QTimer* deadline = nullptr;
};

std::variant<std::unique_ptr<RequestListener>, ListenError> RequestListener::listen(
    const std::filesystem::path& socket, std::function<void(const LaunchRequest&)> onRequest) {
  if (auto problem = prepareFolder(socket.parent_path())) return failed(socket, *problem);
  sockaddr_un address{};
  // The size must stay below that of sun_path, so that the terminating zero left by the zeroed
  // address still fits.
  if (socket.native().size() >= sizeof address.sun_path) return failed(socket, "the path is too long for a socket.");
  struct stat there {};
  // bind() fails on a path that exists, even when nobody listens there any more, so the leftover
  // socket is removed first.
  if (::lstat(socket.c_str(), &there) == 0) {
    if (!S_ISSOCK(there.st_mode)) return failed(socket, "something other than a socket is in its place.");
    ::unlink(socket.c_str());
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return failed(socket, systemError());
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.native().size());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
    // The message is made before the descriptor is closed, as close() may change errno.
    ListenError error = failed(socket, systemError());
    ::close(fd);
    return error;
  }
  return std::unique_ptr<RequestListener>(new RequestListener(fd, socket, std::move(onRequest)));
}

RequestListener::RequestListener(int fd, std::filesystem::path socket,
                                 std::function<void(const LaunchRequest&)> onRequest)
    : fd_(fd),
      socket_(std::move(socket)),
      onRequest_(std::move(onRequest)),
      notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
  struct stat bound {};
  // Remembers which file was bound, for the destructor to compare. If this fails both numbers stay
  // 0, and the file is then left in place unless it happens to match them.
  if (::stat(socket_.c_str(), &bound) == 0) {
    device_ = bound.st_dev;
    inode_ = bound.st_ino;
  }
  connect(notifier_, &QSocketNotifier::activated, this, [this] { acceptWaiting(); });
}

RequestListener::~RequestListener() {
  for (auto& connection : connections_) ::close(connection->fd);
  ::close(fd_);
  // Removed only while it is still the socket this copy made.
  struct stat now {};
  if (::lstat(socket_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_) ::unlink(socket_.c_str());
}

void RequestListener::acceptWaiting() {
  // Takes all the waiting connections in one go; EAGAIN, when none is left, ends the loop through
  // the return below.
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Out of descriptors: the waiting connection would wake the loop again at once, so
      // accepting rests a moment.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        notifier_->setEnabled(false);
        QTimer::singleShot(200, this, [this] { notifier_->setEnabled(true); });
      }
      return;
    }
    ucred peer{};
    socklen_t length = sizeof peer;
    const bool ours = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
    // A refused connection is still accepted and then closed: left in the queue, it would keep
    // waking the loop. With 8 open, the ninth ends here.
    if (!ours || connections_.size() >= kMaxConnections) {
      ::close(fd);
      continue;
    }
    auto connection = std::make_unique<Connection>();
    // The lambdas hold this plain pointer. It stays valid when the vector grows, because the
    // vector moves the owning pointers and not the records.
    Connection* raw = connection.get();
    raw->fd = fd;
    raw->readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    raw->deadline = new QTimer(this);
    raw->deadline->setSingleShot(true);
    connect(raw->readable, &QSocketNotifier::activated, this, [this, raw] { readFrom(*raw); });
    connect(raw->deadline, &QTimer::timeout, this, [this, raw] { close(*raw); });
    // The time runs from the accept and is not restarted by arriving bytes, so a peer sending one
    // byte a second is cut off after 2000 ms.
    raw->deadline->start(kReadMs);
    connections_.push_back(std::move(connection));
  }
}

void RequestListener::readFrom(Connection& connection) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    // Nothing more for now: the bytes so far stay in the record, and the notifier calls again when
    // others arrive.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got < 0) {
      close(connection);
      return;
    }
    if (got == 0) break;
    connection.bytes.append(buffer, static_cast<std::size_t>(got));
    // Checked after each piece, so the record exceeds the limit by at most one buffer of 4096
    // bytes. A request of exactly the limit passes.
    if (connection.bytes.size() > kMaxRequestBytes) {
      sendAnswer(connection.fd,
                 std::string(kRequestRefusedPrefix) + "The request is longer than the launcher takes.\n");
      close(connection);
      return;
    }
  }
  // The whole request is in: it is answered before it is carried out, so that the asking
  // process ends at once.
  auto decoded = decodeRequest(connection.bytes);
  if (auto* error = std::get_if<RequestWireError>(&decoded)) {
    sendAnswer(connection.fd, std::string(kRequestRefusedPrefix) + error->message + "\n");
    close(connection);
    return;
  }
  sendAnswer(connection.fd, kRequestTaken);
  close(connection);
  // The connection is gone by now, so only the decoded request may be used from here on.
  if (onRequest_) onRequest_(std::get<LaunchRequest>(decoded));
}

void RequestListener::close(Connection& connection) {
  ::close(connection.fd);
  // This may run inside a signal of this very notifier or timer, so both are silenced now and
  // deleted only once control is back in the event loop.
  connection.readable->setEnabled(false);
  connection.readable->deleteLater();
  connection.deadline->stop();
  connection.deadline->deleteLater();
  // Destroys the record `connection` refers to; callers must not touch it afterwards.
  std::erase_if(connections_, [&connection](const auto& held) { return held.get() == &connection; });
}

}  // namespace vesk
