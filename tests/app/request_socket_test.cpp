// Later starts and the running copy's request socket: requests reach the listener as they were
// asked, a start finds nobody where no copy listens, and what another process sends that is no
// request, too much or nothing at all holds up neither the copy nor the starts after it.
#include "app/request_socket.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <vector>

#include "app/request_listener.hpp"
#include "app/request_wire.hpp"
#include "support/event_loop.hpp"
#include "support/temp_folder.hpp"

namespace vesk {
namespace {

using Kind = LaunchRequest::Kind;
using Answer = SocketAnswer::Kind;

// A runtime folder of the test's own, and the socket of one data folder in it.
struct Session {
  testing::TempFolder home;
  std::filesystem::path runtime = home / "runtime";
  std::filesystem::path socket;
  std::vector<LaunchRequest> received;

  Session() {
    ::mkdir(runtime.c_str(), 0700);
    socket = *requestSocketPath(runtime.string(), home / "data" / "Vesk Launcher");
  }

  std::unique_ptr<RequestListener> listen() {
    auto listening = RequestListener::listen(socket, [this](const LaunchRequest& r) { received.push_back(r); });
    if (auto* error = std::get_if<ListenError>(&listening)) ADD_FAILURE() << error->message;
    return std::holds_alternative<ListenError>(listening)
               ? nullptr
               : std::move(std::get<std::unique_ptr<RequestListener>>(listening));
  }

  // Asks from another thread, as another process would, while this thread's loop serves.
  SocketAnswer ask(const LaunchRequest& request, int waitMs = 5000) {
    auto asked = std::async(std::launch::async, [&] { return askThroughRequestSocket(request, socket, waitMs); });
    testing::runUntil([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000);
    return asked.get();
  }
};

// A connection made by hand, as any local process can make one.
int connectTo(const std::filesystem::path& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket.c_str());
  EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  return fd;
}

// Runs the loop until the listener has closed `fd`; what it answered, or nothing when it did not
// close it in time.
std::optional<std::string> answerTo(int fd, int milliseconds) {
  std::string answer;
  bool ended = false;
  testing::runUntil(
      [&] {
        char buffer[256];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) answer.append(buffer, static_cast<std::size_t>(got));
        ended = got == 0 || (got < 0 && errno != EAGAIN);
        return ended;
      },
      milliseconds);
  ::close(fd);
  if (!ended) return std::nullopt;
  return answer;
}

TEST(RequestSocketTest, RequestsReachTheListeningCopyAsAsked) {
  Session session;
  auto listener = session.listen();
  ASSERT_TRUE(listener);
  struct stat folder {};
  ASSERT_EQ(::stat(session.socket.parent_path().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  const ActivationToken both{.startupId = "openbox-4711-host-xterm-3_TIME123456", .xdgActivation = "token-1"};
  const LaunchRequest requests[] = {
      {.kind = Kind::reopen},
      {.kind = Kind::toggle, .activation = both},
      {.kind = Kind::show, .query = "Größe 2+2 \"x\"", .activation = {.xdgActivation = "portal"}},
      {.kind = Kind::show},
      {.kind = Kind::settings, .activation = {.startupId = "sway-1"}},
      {.kind = Kind::quit},
  };
  for (const LaunchRequest& request : requests) {
    session.received.clear();
    EXPECT_EQ(session.ask(request).kind, Answer::answered) << static_cast<int>(request.kind);
    ASSERT_TRUE(testing::runUntil([&] { return !session.received.empty(); }, 5000));
    EXPECT_EQ(session.received, std::vector<LaunchRequest>{request});
  }

  // Once the copy has ended, its socket is gone and nobody answers.
  listener.reset();
  EXPECT_FALSE(std::filesystem::exists(session.socket));
  EXPECT_EQ(session.ask({.kind = Kind::toggle}).kind, Answer::nobody);
}

TEST(RequestSocketTest, NobodyAnswersWhereNoCopyListens) {
  Session session;
  // No folder, then a folder without a socket.
  std::filesystem::remove(session.runtime);
  EXPECT_EQ(session.ask({.kind = Kind::toggle}).kind, Answer::nobody);
  ::mkdir(session.runtime.c_str(), 0700);
  ::mkdir(session.socket.parent_path().c_str(), 0700);
  EXPECT_EQ(session.ask({.kind = Kind::toggle}).kind, Answer::nobody);

  // The socket of a copy that was killed: nobody answers, and the next copy listens in its place.
  {
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, session.socket.c_str());
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
  }
  EXPECT_EQ(session.ask({.kind = Kind::toggle}).kind, Answer::nobody);
  auto listener = session.listen();
  ASSERT_TRUE(listener);
  EXPECT_EQ(session.ask({.kind = Kind::toggle}).kind, Answer::answered);

  // A folder others may enter is not trusted: the start goes the long way, through the bus.
  ::chmod(session.socket.parent_path().c_str(), 0755);
  EXPECT_EQ(session.ask({.kind = Kind::toggle}).kind, Answer::nobody);
  EXPECT_EQ(problemWithSocketFolder(session.socket.parent_path()),
            session.socket.parent_path().string() + " may be entered by other users.");
  // A listener made anew makes it private again.
  listener.reset();
  listener = session.listen();
  EXPECT_EQ(session.ask({.kind = Kind::toggle}).kind, Answer::answered);
}

TEST(RequestSocketTest, ACopyThatTakesTheConnectionButNeverAnswersIsSilent) {
  Session session;
  ::mkdir(session.socket.parent_path().c_str(), 0700);
  const int deaf = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, session.socket.c_str());
  ASSERT_EQ(::bind(deaf, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(deaf, 4), 0);
  EXPECT_EQ(session.ask({.kind = Kind::toggle}, 300).kind, Answer::silent);
  ::close(deaf);
}

TEST(RequestSocketTest, WhatIsNotARequestNeverHoldsUpTheCopy) {
  Session session;
  auto listener = session.listen();
  ASSERT_TRUE(listener);

  // Bytes that are not a request get the reason, and nothing is carried out.
  int fd = connectTo(session.socket);
  ASSERT_EQ(::send(fd, "hello\0", 6, MSG_NOSIGNAL), 6);
  ::shutdown(fd, SHUT_WR);
  EXPECT_EQ(answerTo(fd, 5000), "error: This is not a request the launcher knows.\n");

  // Too much is cut off once the limit is passed, without waiting for the end.
  fd = connectTo(session.socket);
  const std::string flood(kMaxRequestBytes + 4096, 'x');
  std::size_t sent = 0;
  std::optional<std::string> floodAnswer;
  testing::runUntil(
      [&] {
        const ssize_t now = ::send(fd, flood.data() + sent, flood.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (now > 0) sent += static_cast<std::size_t>(now);
        return sent == flood.size() || (now < 0 && errno != EAGAIN);
      },
      5000);
  EXPECT_EQ(answerTo(fd, 5000), "error: The request is longer than the launcher takes.\n");

  // Connections that send nothing: up to the limit they wait their turn, the next is closed
  // unanswered, and a request that comes while they wait is carried out.
  std::vector<int> idle;
  for (std::size_t i = 0; i < RequestListener::kMaxConnections; ++i) idle.push_back(connectTo(session.socket));
  EXPECT_EQ(session.ask({.kind = Kind::toggle}, 1000).kind, Answer::silent);
  EXPECT_TRUE(session.received.empty());
  // One of them ends without a word: it is told so, and its place is free.
  ::shutdown(idle.back(), SHUT_WR);
  EXPECT_EQ(answerTo(idle.back(), 5000), "error: The request is cut short.\n");
  idle.pop_back();
  EXPECT_EQ(session.ask({.kind = Kind::settings}).kind, Answer::answered);
  ASSERT_TRUE(testing::runUntil([&] { return !session.received.empty(); }, 5000));
  EXPECT_EQ(session.received, std::vector<LaunchRequest>{{.kind = Kind::settings}});
  // The idle ones are closed, unanswered, once their time is up.
  for (int waiting : idle) EXPECT_EQ(answerTo(waiting, RequestListener::kReadMs + 5000), "");
}

TEST(RequestSocketTest, ThePathIsOnePerDataFolderInTheRuntimeFolder) {
  const auto first = requestSocketPath("/run/user/1000", "/home/ann/.local/share/Vesk Launcher");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parent_path(), "/run/user/1000/vesk-launcher");
  EXPECT_EQ(requestSocketPath("/run/user/1000", "/home/ann/.local/share/Vesk Launcher"), first);
  EXPECT_NE(requestSocketPath("/run/user/1000", "/home/ann/test/Vesk Launcher"), first);
  // No runtime folder, or one that is not a full path or too long for a socket address: no socket.
  EXPECT_EQ(requestSocketPath("", "/d"), std::nullopt);
  EXPECT_EQ(requestSocketPath("run/user/1000", "/d"), std::nullopt);
  EXPECT_EQ(requestSocketPath("/" + std::string(100, 'r'), "/d"), std::nullopt);
}

}  // namespace
}  // namespace vesk
