#pragma once
// The secure-field watch over the desktop's accessibility bus (AT-SPI): while started, a
// connection of its own to that bus, found through org.a11y.Bus on the session bus, hears each
// application's focus changes ("object:state-changed:focused" and the focus tracker's "focus:",
// asked of the bus's registry, which passes the wish on to the applications) and asks the newly
// focused object its role;
// the role "password text" is a password field. GTK applications report their fields always;
// Qt applications and browsers only while their accessibility support is on, which this watch
// never turns on for them. Nothing is asked on a clock. Main thread only.
//
// Whatever owns that bus is another program: the connection is made by GDBus on its own
// thread (the handshake of a bus that never speaks is given up after kConnectTimeoutMs, and
// never holds Qt's D-Bus thread), every signal and reply is checked for its shape before it
// is read, and a flood of focus events keeps one role question in flight, for the newest focus.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QDBusMessage>
#include <QObject>
#include <QString>

#include "platform/secure_fields.hpp"

namespace vesk {

class AtSpiSecureFields final : public QObject, public SecureFieldWatch {
  Q_OBJECT
 public:
  // ATSPI_ROLE_PASSWORD_TEXT, the role of a field that hides what is typed.
  static constexpr std::uint32_t kPasswordTextRole = 40;
  // How long a focused object's role is waited for unless the watch is made with another time;
  // the keys typed meanwhile wait with it.
  static constexpr int kRoleTimeoutMs = 500;
  // How long the accessibility bus may take to let the watch in (its handshake and Hello).
  static constexpr int kConnectTimeoutMs = 5'000;

  explicit AtSpiSecureFields(int roleTimeoutMs = kRoleTimeoutMs, QObject* parent = nullptr);
  ~AtSpiSecureFields() override;
  AtSpiSecureFields(const AtSpiSecureFields&) = delete;
  AtSpiSecureFields& operator=(const AtSpiSecureFields&) = delete;

  void start(std::function<void()> changed) override;
  void stop() override;
  Focus focus() const override { return focus_; }
  void followReach(std::function<void(SecureFieldReach)> answer) override;
  // Connected to the accessibility bus, with the focus events asked for.
  bool isListening() const;

 private Q_SLOTS:
  void onStatusChanged(const QDBusMessage& message);

 private:
  struct FocusedObject {
    std::string sender;  // the application's unique name on the accessibility bus
    std::string path;
    bool operator==(const FocusedObject&) const = default;
  };
  struct Bus;  // the GDBus connection and what is subscribed and asked on it

  void connectTo(const QString& address);
  void connected();
  // The accessibility bus could not be reached; password fields stay unknown until the next start.
  void giveUp(const QString& why);
  void focusChanged(FocusedObject object, bool gained);
  void ownerLeft(const std::string& name);
  void askRole();
  void roleAnswered(const FocusedObject& object, bool password);
  void settle(Focus focus);
  void askStatus();
  void tellReach();

  const int roleTimeoutMs_;
  std::function<void()> changed_;
  // Counts the starts: an answer that comes after a stop or a later start is dropped.
  std::uint64_t generation_ = 0;
  std::unique_ptr<Bus> bus_;
  std::optional<FocusedObject> focused_;
  // The object whose role is being asked: one question at a time; a focus that moved meanwhile
  // is asked once it is answered.
  std::optional<FocusedObject> asked_;
  Focus focus_ = Focus::plain;

  std::function<void(SecureFieldReach)> reachAnswer_;
  SecureFieldReach reach_;
  bool ownerKnown_ = false;    // org.a11y.Bus has an owner on the session bus, or would be started
  bool unreachable_ = false;   // the last start found no accessibility bus that let the watch in
  bool reachTold_ = false;     // what the session can tell was answered once: changes are told from then on
  bool isEnabled_ = false;     // org.a11y.Status: the desktop's accessibility support is on
  bool screenReader_ = false;  // org.a11y.Status: a screen reader runs
};

}  // namespace vesk
