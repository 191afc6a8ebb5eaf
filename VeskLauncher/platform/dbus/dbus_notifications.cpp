#include "platform/dbus/dbus_notifications.hpp"

#include <algorithm>
#include <utility>

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "foundation/standard_error.hpp"

namespace vesk {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage callOfServer(const QString& member) {
  return QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"), kService, member);
}

// Whether an error answer says that no program owns the name or can be started for it, or
// that there is no bus to reach one on.
bool noServer(const QDBusMessage& reply) {
  const QDBusError::ErrorType type = QDBusError(reply).type();
  return type == QDBusError::ServiceUnknown || type == QDBusError::Disconnected ||
         reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

}  // namespace

QString escapedForNotificationMarkup(const QString& body) {
  QString escaped;
  escaped.reserve(body.size());
  for (const QChar c : body) {
    switch (c.unicode()) {
      case '&': escaped += QLatin1String("&amp;"); break;
      case '<': escaped += QLatin1String("&lt;"); break;
      case '>': escaped += QLatin1String("&gt;"); break;
      case '"': escaped += QLatin1String("&quot;"); break;
      case '\'': escaped += QLatin1String("&apos;"); break;
      default: escaped += c;
    }
  }
  return escaped;
}

DBusNotifications::DBusNotifications(QDBusConnection bus, Notifications& fallback)
    : bus_(std::move(bus)), fallback_(fallback), context_(std::make_unique<QObject>()) {
  // A server that starts, ends or is replaced may read bodies otherwise: it is asked again.
  // Watching only adds a match rule, which is not waited for.
  watcher_ = std::make_unique<QDBusServiceWatcher>(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange);
  QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, context_.get(),
                   [this] { ownerChanged(); });
}

DBusNotifications::~DBusNotifications() = default;

void DBusNotifications::post(const std::string& title, const std::string& body) {
  // Cut here, on the posting thread: a script's megabytes never reach the main thread.
  Note note = keptNotice(title, body);
  printErrorLine(noticeErrorLine(note.title, note.body));
  // Queued from every thread alike, so that posts are handled in the order they were made.
  QMetaObject::invokeMethod(
      context_.get(), [this, note = std::move(note)]() mutable { postHere(std::move(note)); }, Qt::QueuedConnection);
}

void DBusNotifications::withdraw(const std::string& title, const std::string& body) {
  QMetaObject::invokeMethod(
      context_.get(), [this, note = keptNotice(title, body)] { withdrawHere(note); }, Qt::QueuedConnection);
}

void DBusNotifications::withdrawHere(const Note& note) {
  std::erase(waiting_, note);
  const NoticeText shown = shownNotice(note.title, note.body);
  for (auto it = sent_.begin(); it != sent_.end();) {
    if (it->shown != shown) {
      ++it;
    } else if (it->id == 0) {
      it++->withdrawn = true;  // closed once the server says its number
    } else {
      closeOnServer(it->id);
      it = sent_.erase(it);
    }
  }
  fallback_.withdraw(note.title, note.body);
}

void DBusNotifications::postHere(Note note) {
  switch (server_) {
    case Server::present: return send(note);
    case Server::unknown: askCapabilities(); [[fallthrough]];
    case Server::asking:
      if (waiting_.size() >= kMostWaiting) return fallback_.post(note.title, note.body);
      waiting_.push_back(std::move(note));
  }
}

void DBusNotifications::askCapabilities() {
  server_ = Server::asking;
  auto* watcher =
      new QDBusPendingCallWatcher(bus_.asyncCall(callOfServer(QStringLiteral("GetCapabilities"))), context_.get());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context_.get(),
                   [this, generation = generation_](QDBusPendingCallWatcher* call) {
                     call->deleteLater();
                     capabilitiesArrived(call->reply(), generation);
                   });
}

void DBusNotifications::capabilitiesArrived(const QDBusMessage& reply, unsigned generation) {
  // The name changed hands meanwhile: the new owner is asked (the notes wait for its answer).
  if (generation != generation_) return;
  std::vector<Note> notes = std::exchange(waiting_, {});
  const QList<QVariant> arguments = reply.arguments();
  if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() != 1 ||
      arguments[0].metaType() != QMetaType::fromType<QStringList>()) {
    // No server, or none that answered as it should: the next post asks again, so that a
    // server started since (or started for it by the bus) shows it.
    server_ = Server::unknown;
    for (const Note& note : notes) fallback_.post(note.title, note.body);
    return;
  }
  server_ = Server::present;
  readsMarkup_ = arguments[0].toStringList().contains(QStringLiteral("body-markup"));
  for (const Note& note : notes) send(note);
}

void DBusNotifications::send(const Note& note) {
  const NoticeText shown = shownNotice(note.title, note.body);
  QDBusMessage message = callOfServer(QStringLiteral("Notify"));
  const QString body = QString::fromStdString(shown.body);
  // Application name, no notification to replace, no icon, summary, body, no actions, no
  // hints, and the server's own expiry. The summary is never read as markup.
  message << QStringLiteral("Vesk Launcher") << quint32(0) << QString() << QString::fromStdString(shown.title)
          << (readsMarkup_ ? escapedForNotificationMarkup(body) : body) << QStringList() << QVariantMap() << qint32(-1);
  const std::uint64_t serial = ++serial_;
  sent_.push_back(Sent{shown, serial});
  if (sent_.size() > kMostRemembered) sent_.pop_front();
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), context_.get());
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context_.get(),
                   [this, note, serial](QDBusPendingCallWatcher* call) {
                     call->deleteLater();
                     if (call->isError()) {
                       std::erase_if(sent_, [&](const Sent& each) { return each.serial == serial; });
                       return refused(note, call->reply());
                     }
                     numbered(serial, call->reply());
                   });
}

void DBusNotifications::numbered(std::uint64_t serial, const QDBusMessage& reply) {
  const auto sent = std::find_if(sent_.begin(), sent_.end(), [&](const Sent& each) { return each.serial == serial; });
  if (sent == sent_.end()) return;  // forgotten: many were sent since, or the server changed
  // The number, as the server should give it: one unsigned integer, never 0.
  const QList<QVariant> arguments = reply.arguments();
  if (arguments.size() != 1 || arguments[0].metaType() != QMetaType::fromType<quint32>() ||
      arguments[0].toUInt() == 0) {
    sent_.erase(sent);
    return;
  }
  sent->id = arguments[0].toUInt();
  if (!sent->withdrawn) return;
  closeOnServer(sent->id);
  sent_.erase(sent);
}

void DBusNotifications::closeOnServer(std::uint32_t id) {
  QDBusMessage message = callOfServer(QStringLiteral("CloseNotification"));
  message << quint32(id);
  // Its answer is not waited for: a notice the server has closed already is no error worth a word.
  bus_.send(message);
}

void DBusNotifications::refused(const Note& note, const QDBusMessage& reply) {
  // The server has gone: the next post asks whoever owns the name then.
  if (noServer(reply) && server_ == Server::present) server_ = Server::unknown;
  fallback_.post(note.title, note.body);
}

void DBusNotifications::ownerChanged() {
  ++generation_;
  sent_.clear();  // the numbers were the earlier server's
  const bool wasAsking = server_ == Server::asking;
  server_ = Server::unknown;
  if (wasAsking) askCapabilities();
}

}  // namespace vesk
