#pragma once
// Calls of xdg-desktop-portal methods that answer through a Request object: each call's
// options get a handle_token of their own, and the Response signal is listened for on the
// request's path (which the token makes known in advance) before the call goes out, so no
// answer can come first. Main thread only; answers arrive on it.
#include <cstdint>
#include <functional>
#include <map>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "platform/dbus/desktop_portal.hpp"

class QDBusMessage;

namespace vesk {

// The portal's response codes.
namespace PortalResponse {
inline constexpr std::uint32_t success = 0;
inline constexpr std::uint32_t cancelled = 1;  // the user said no
inline constexpr std::uint32_t failed = 2;     // anything else, a failed call included
}  // namespace PortalResponse

class PortalRequests final : public QObject {
  Q_OBJECT
 public:
  using Answer = std::function<void(std::uint32_t response, const QVariantMap& results)>;

  explicit PortalRequests(QDBusConnection bus, QObject* parent = nullptr);

  QDBusConnection& bus() { return bus_; }
  // Calls `method` of `interface` on the portal with `arguments`, the last of which is the
  // options map. `then` gets the Response; a call that fails (no portal on the bus, a
  // portal without the interface) is answered PortalResponse::failed with no results.
  void call(const QString& interface, const QString& method, QList<QVariant> arguments, Answer then);
  // A token no other call of this process used, for the object a call makes (a session).
  QString newToken();

 private slots:
  void onResponse(const QDBusMessage& message);

 private:
  void answer(const QString& path, std::uint32_t response, const QVariantMap& results);

  QDBusConnection bus_;
  std::map<QString, Answer> pending_;  // by the request's object path
  std::uint64_t counter_ = 0;
};

}  // namespace vesk
