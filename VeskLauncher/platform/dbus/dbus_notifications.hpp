#pragma once
// Desktop notifications through org.freedesktop.Notifications on the session bus, and through
// a fallback of the application's own where no server takes them. Any thread may post: the
// work moves to the thread that made the object (the main thread), which never waits on the
// bus. The server's capabilities are asked once, without waiting, and kept until another
// server owns the name; a body goes out escaped where the server reads markup in bodies.
// Each post is said once on standard error, at once, as much as notice_text.hpp keeps of it;
// the server and the fallback are given that, and the server shows a few lines of it.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QString>

#include "platform/notice_text.hpp"
#include "platform/notifications.hpp"

class QDBusMessage;
class QDBusServiceWatcher;
class QObject;

namespace vesk {

class DBusNotifications final : public Notifications {
 public:
  // `fallback` shows, on the thread that made this object, what no server took: each post
  // while none owns the name and none can be started, and each one the server refused. With
  // no server, each post costs one question to the bus, not waited for. It outlives this
  // object.
  DBusNotifications(QDBusConnection bus, Notifications& fallback);
  ~DBusNotifications() override;
  DBusNotifications(const DBusNotifications&) = delete;
  DBusNotifications& operator=(const DBusNotifications&) = delete;

  void post(const std::string& title, const std::string& body) override;
  // Takes the notice back from the server (CloseNotification, once the server has said its
  // number) and from the fallback.
  void withdraw(const std::string& title, const std::string& body) override;

 private:
  using Note = NoticeText;  // as kept (keptNotice)
  // A notice the server took, and the number it gave it once it has answered.
  struct Sent {
    NoticeText shown;
    std::uint64_t serial = 0;
    std::uint32_t id = 0;  // 0 until the server answers
    bool withdrawn = false;
  };
  enum class Server { unknown, asking, present };
  // How many notes may wait for the server's capabilities; later ones go to the fallback.
  static constexpr std::size_t kMostWaiting = 32;
  // How many of the latest notices sent may be withdrawn.
  static constexpr std::size_t kMostRemembered = 16;

  void postHere(Note note);
  void withdrawHere(const Note& note);
  void askCapabilities();
  void capabilitiesArrived(const QDBusMessage& reply, unsigned generation);
  void send(const Note& note);
  void numbered(std::uint64_t serial, const QDBusMessage& reply);
  void closeOnServer(std::uint32_t id);
  void refused(const Note& note, const QDBusMessage& reply);
  void ownerChanged();

  QDBusConnection bus_;
  Notifications& fallback_;
  // Lives on the making thread: posts from other threads and the bus's answers arrive there.
  std::unique_ptr<QObject> context_;
  std::unique_ptr<QDBusServiceWatcher> watcher_;
  Server server_ = Server::unknown;
  bool readsMarkup_ = false;
  // Counts the owners the name has had, so that an answer about an earlier one is let go.
  unsigned generation_ = 0;
  std::vector<Note> waiting_;
  std::deque<Sent> sent_;  // the latest kMostRemembered, oldest first
  std::uint64_t serial_ = 0;
};

// `body` as a server that reads markup in bodies shows it literally: &, <, > and both quotes
// as entities.
QString escapedForNotificationMarkup(const QString& body);

}  // namespace vesk
