#pragma once
// The secure-field watch over the desktop's accessibility bus (AT-SPI): while started, a
// connection of its own to that bus, found through org.a11y.Bus on the session bus, hears each
// application's focus changes ("object:state-changed:focused", asked of the bus's registry,
// which passes the wish on to the applications) and asks the newly focused object its role;
// the role "password text" is a password field. GTK applications report their fields always;
// Qt applications and browsers only while their accessibility support is on, which this watch
// never turns on for them. Nothing is asked on a clock. Main thread only.
#include <cstdint>
#include <optional>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include "platform/secure_fields.hpp"

class QDBusServiceWatcher;

namespace vesk {

class AtSpiSecureFields final : public QObject, public SecureFieldWatch {
  Q_OBJECT
 public:
  // ATSPI_ROLE_PASSWORD_TEXT, the role of a field that hides what is typed.
  static constexpr std::uint32_t kPasswordTextRole = 40;
  // How long a focused object's role is waited for; the keys typed meanwhile wait with it.
  static constexpr int kRoleTimeoutMs = 500;

  explicit AtSpiSecureFields(QObject* parent = nullptr);
  ~AtSpiSecureFields() override;
  AtSpiSecureFields(const AtSpiSecureFields&) = delete;
  AtSpiSecureFields& operator=(const AtSpiSecureFields&) = delete;

  void start(std::function<void()> changed) override;
  void stop() override;
  Focus focus() const override { return focus_; }
  void followReach(std::function<void(SecureFieldReach)> answer) override;
  // Connected to the accessibility bus, with the focus events asked for.
  bool isListening() const { return bus_.has_value(); }

 private Q_SLOTS:
  void onStateChanged(const QDBusMessage& message);
  void onStatusChanged(const QDBusMessage& message);

 private:
  struct FocusedObject {
    QString sender;  // the application's unique name on the accessibility bus
    QString path;
    bool operator==(const FocusedObject&) const = default;
  };

  void connectTo(const QString& address);
  void askRole(const FocusedObject& object);
  void settle(Focus focus);
  void askStatus();
  void tellReach();

  std::function<void()> changed_;
  // Counts the starts: an answer that comes after a stop or a later start is dropped.
  std::uint64_t generation_ = 0;
  std::optional<QDBusConnection> bus_;
  QDBusServiceWatcher* focusedOwner_ = nullptr;  // the focused object's application leaving the bus
  std::optional<FocusedObject> focused_;
  Focus focus_ = Focus::plain;

  std::function<void(SecureFieldReach)> reachAnswer_;
  SecureFieldReach reach_;
  bool isEnabled_ = false;     // org.a11y.Status: the desktop's accessibility support is on
  bool screenReader_ = false;  // org.a11y.Status: a screen reader runs
};

}  // namespace vesk
