#pragma once
// Follows org.kde.StatusNotifierWatcher on a bus: whether it is there, which connection owns
// it, and whether it says a host (the bar that shows the items) is registered with it. Every
// question is asynchronous and one is out at a time: the watcher's signals that come while it
// is out are merged into one more question once it is answered, so a watcher that floods the
// bus or never answers costs one question, not one a signal. A signal or an answer of another
// shape than the protocol's is ignored, and so is a signal from another sender than the owner.
// Construct after QCoreApplication; main thread only.
#include <optional>

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "platform/change_observers.hpp"

class QDBusMessage;
class QDBusServiceWatcher;

namespace vesk {

class StatusNotifierWatch final : public QObject {
  Q_OBJECT
 public:
  // The watcher's well-known name, which is also its interface's, and its object.
  static inline const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
  static inline const QString kPath = QStringLiteral("/StatusNotifierWatcher");

  // Starts following at once; without a connected bus there is no watcher.
  explicit StatusNotifierWatch(QDBusConnection bus);
  ~StatusNotifierWatch() override;

  // Nothing until the bus has said who owns the watcher's name.
  std::optional<bool> watcherPresent() const;
  // The unique name of the watcher's owner; empty while there is none or it is not known yet.
  const QString& owner() const { return owner_; }
  // Whether the watcher there says a host is registered: nothing until the first watcher seen
  // has answered, false without a watcher (or one whose answer was an error). A new watcher
  // counts as showing nothing until it answers.
  std::optional<bool> hostRegistered() const { return hostRegistered_; }
  // How many questions about the host were sent, for measurement and tests.
  int hostQuestions() const { return hostQuestions_; }

  // Calls `observer` after every change of watcherPresent(), owner() or hostRegistered(),
  // while the subscription lives.
  [[nodiscard]] Subscription onChange(std::function<void()> observer) { return observers_.add(std::move(observer)); }

 private slots:
  void onHostSignal(const QDBusMessage& message);

 private:
  void ownerChanged(const QString& owner);
  void askForHost();
  void hostAnswered(const QDBusMessage& reply, const QString& askedOwner);
  void setHost(std::optional<bool> host);

  QDBusConnection bus_;
  QDBusServiceWatcher* nameWatcher_ = nullptr;
  // Whether the bus has said who owns the name (its answer, or a change of owner since).
  bool ownerKnown_ = false;
  QString owner_;
  std::optional<bool> hostRegistered_;
  bool questionOut_ = false;
  // A signal came while the question was out: ask once more when it is answered.
  bool askAgain_ = false;
  int hostQuestions_ = 0;
  ChangeObservers observers_;
};

}  // namespace vesk
