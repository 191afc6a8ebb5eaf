#pragma once
// A QMenu offered on the bus as com.canonical.dbusmenu, the form StatusNotifier hosts draw
// the item's menu from: its actions as entries (a title, whether it can be chosen, a line
// between groups), "clicked" triggering the action, and the opening of the menu asking the
// menu to bring its entries up to date (QMenu::aboutToShow). A change of the menu is sent as
// a new layout revision. Every call's arguments are checked before they are read: a call of
// another shape is answered InvalidArgs, and so is one that names more ids, property names or
// events than any host sends (read no further than that). What a call names is read down to
// what the menu has (its entries, each once, and the properties it serves) before any work is
// done for it, so an answer is never larger than the menu, whatever the call. Main thread only;
// the menu may end before the export, which then offers an empty menu.
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>

#include <optional>

#include "platform/dbus/status_notifier_types.hpp"

class QAction;
class QMenu;

namespace vesk {

class DBusMenuExport final : public QDBusVirtualObject {
  Q_OBJECT
 public:
  static constexpr const char* kInterface = "com.canonical.dbusmenu";
  // The most ids and property names one call may name: a host names the entries it shows and
  // the dozen properties the protocol has, each once or a few times.
  static constexpr qsizetype kMostIds = 1024;
  static constexpr qsizetype kMostPropertyNames = 256;
  // The most ids a call's answer names as unknown (AboutToShowGroup's and EventGroup's
  // errors), each once: a host asks about the entries it was shown.
  static constexpr qsizetype kMostUnknownIds = 64;
  // The most events one EventGroup carries; a host sends one for each entry it opens or
  // clicks, and a longer group is refused unread.
  static constexpr qsizetype kMostEvents = 256;

  DBusMenuExport(QDBusConnection bus, QString path);
  ~DBusMenuExport() override;

  // Exports `menu` in place of the one before.
  void setMenu(QMenu& menu);
  unsigned revision() const { return revision_; }

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The ids a host named: the menu's entries among them (0, the menu itself, too), each once
  // in the order first named, and the first kMostUnknownIds others, each once.
  struct NamedIds {
    QList<int> entries;
    QList<int> unknown;
  };
  NamedIds namedIds(const QList<int>& ids);
  // One event of an EventGroup as far as it is read: its data and time are never needed.
  struct HostEvent {
    int id = 0;
    QString eventId;
  };
  // The events of an EventGroup ("a(isvu)"); nothing when it holds more than kMostEvents.
  static std::optional<QList<HostEvent>> eventsIn(const QVariant& array);
  DBusMenuLayout layoutOf(int id);
  QVariantMap propertiesOf(int id) const;
  QMenu* menu() const;  // null once the menu has ended
  QAction* actionOf(int id) const;
  int idOf(QAction* action);
  // Handles one event of a host; false when the entry is unknown.
  bool handleEvent(int id, const QString& eventId);
  // Lets the menu update its entries as it does before it opens; whether any changed.
  bool aboutToShow();
  // Sends the new revision once the event loop runs, however many changes came before.
  void layoutChanged();
  QList<QVariantMap> snapshot();

  QDBusConnection bus_;
  QString path_;
  // Held as a QObject: the filter still hears from the menu while ~QWidget runs, when it is a
  // QMenu no longer and must not be read as one.
  QPointer<QObject> menu_;
  QHash<QAction*, int> ids_;
  int nextID_ = 1;
  unsigned revision_ = 1;
  bool changePending_ = false;
};

// An action's title in dbusmenu's words: "_" marks the access key where Qt's "&" does, and a
// plain underscore is doubled.
QString dbusMenuLabel(const QString& qtText);

}  // namespace vesk
