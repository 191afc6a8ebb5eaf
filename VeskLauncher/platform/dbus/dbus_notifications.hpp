#pragma once
// Desktop notifications through org.freedesktop.Notifications on the session bus, and through
// a fallback of the application's own where no server takes them. Any thread may post: the
// work moves to the thread that made the object (the main thread), which never waits on the
// bus. The server's capabilities are asked once, without waiting, and kept until another
// server owns the name; a body goes out escaped where the server reads markup in bodies.
#include <memory>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QString>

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

 private:
  struct Note {
    std::string title;
    std::string body;
  };
  enum class Server { unknown, asking, present };
  // How many notes may wait for the server's capabilities; later ones go to the fallback.
  static constexpr std::size_t kMostWaiting = 32;

  void postHere(Note note);
  void askCapabilities();
  void capabilitiesArrived(const QDBusMessage& reply, unsigned generation);
  void send(const Note& note);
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
};

// `body` as a server that reads markup in bodies shows it literally: &, <, > and both quotes
// as entities.
QString escapedForNotificationMarkup(const QString& body);

}  // namespace vesk
