#pragma once
// The running copy's end of the request socket (request_socket.hpp): it accepts the
// connections of later starts of this user's, reads each request (at most kMaxRequestBytes,
// within kReadMs), hands it on and answers. A connection from another user, one that sends too
// much or too slowly, or one beyond kMaxConnections is closed unanswered: no other process can
// hold up or grow the program. Main thread only; it never blocks.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <variant>
#include <vector>

#include <QObject>

#include "app/command_line.hpp"

class QSocketNotifier;
class QTimer;

namespace vesk {

// Why the socket could not be listened on.
struct ListenError {
  std::string message;
};

class RequestListener final : public QObject {
 public:
  static constexpr int kReadMs = 2000;
  static constexpr std::size_t kMaxConnections = 8;

  // Listens at `socket`, making its folder (0700) when missing; a socket left at that path by a
  // copy that has ended is replaced. The caller holds the data folder's instance lock, so no
  // live copy listens there.
  static std::variant<std::unique_ptr<RequestListener>, ListenError> listen(
      const std::filesystem::path& socket, std::function<void(const LaunchRequest&)> onRequest);

  // Stops listening and removes the socket.
  ~RequestListener() override;

 private:
  struct Connection;
  RequestListener(int fd, std::filesystem::path socket, std::function<void(const LaunchRequest&)> onRequest);
  void acceptWaiting();
  void readFrom(Connection& connection);
  void close(Connection& connection);

  int fd_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::filesystem::path socket_;
  std::function<void(const LaunchRequest&)> onRequest_;
  QSocketNotifier* notifier_;
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace vesk
