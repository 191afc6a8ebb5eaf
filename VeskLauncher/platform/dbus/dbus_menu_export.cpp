/*
 * Presents a QMenu as a com.canonical.dbusmenu object on D-Bus, so that a host process can draw
 * the menu and send clicks back. Calls enter through handleMessage, which checks the signature
 * before reading an argument and then answers from the menu's current actions, with no stored copy
 * of their texts. The ids_ table ties the two sides together: idOf numbers an action the first
 * time it is listed, and actionOf finds it again when the host names that number. Id 0 stands for
 * the menu itself. In the other direction, eventFilter watches the menu's actions and
 * layoutChanged tells hosts to fetch the layout again.
 */
#include "platform/dbus/dbus_menu_export.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include <QAction>
#include <QActionEvent>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>
#include <QTimer>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The arguments each method we answer takes; nothing for a method that is not ours (Qt answers
// Introspect, Peer and unknown methods itself).
std::optional<QStringView> argumentsOf(const QDBusMessage& message) {
  // Built on the first call and kept. The views point at literals or at kProperties, which
  // outlives them. A signature here has to agree with the argument reads in handleMessage and with
  // the XML in introspect.
  static const struct {
    QStringView interface, member, arguments;
  } methods[] = {
      {kProperties, u"Get", u"ss"},
      {kProperties, u"GetAll", u"s"},
      {kProperties, u"Set", u"ssv"},
      {u"com.canonical.dbusmenu", u"GetLayout", u"iias"},
      {u"com.canonical.dbusmenu", u"GetGroupProperties", u"aias"},
      {u"com.canonical.dbusmenu", u"GetProperty", u"is"},
      {u"com.canonical.dbusmenu", u"Event", u"isvu"},
      {u"com.canonical.dbusmenu", u"EventGroup", u"a(isvu)"},
      {u"com.canonical.dbusmenu", u"AboutToShow", u"i"},
      {u"com.canonical.dbusmenu", u"AboutToShowGroup", u"ai"},
  };
  // A call without an interface names a method of the menu's own.
  const QString interface =
      message.interface().isEmpty() ? QString::fromLatin1(DBusMenuExport::kInterface) : message.interface();
  for (const auto& method : methods)
    if (method.interface == interface && method.member == message.member()) return method.arguments;
  return std::nullopt;
}

// The properties every host reads of the menu itself.
QVariantMap menuProperties() {
  // The 3u matters: an unsigned int travels as D-Bus type u, which introspect declares for
  // Version, while a plain 3 would travel as i.
  return {{QStringLiteral("Version"), 3u},
          {QStringLiteral("TextDirection"), QStringLiteral("ltr")},
          {QStringLiteral("Status"), QStringLiteral("normal")},
          {QStringLiteral("IconThemePath"), QStringList()}};
}

// Every property an entry may have (propertiesOf): whatever else a host names, no entry has.
constexpr QLatin1String kServedProperties[] = {QLatin1String("label"), QLatin1String("enabled"),
                                               QLatin1String("visible"), QLatin1String("type"),
                                               QLatin1String("children-display")};

// The properties a host asked for, read down to the few served, each once: the answer holds
// no more than the served names, however many the host named. A host that named none asked
// for all.
struct AskedProperties {
  bool all = true;
  QStringList names;
};

// Loops over the names asked for and keeps the served ones, without duplicates. Asking for
// "label", "label", "icon-name" leaves just "label". Asking for "icon-name" alone leaves no names
// but `all` false, so the answer is empty and not the full set.
AskedProperties askedProperties(const QStringList& names) {
  AskedProperties asked{names.isEmpty(), {}};
  for (const QString& name : names)
    for (QLatin1String served : kServedProperties)
      if (name == served && !asked.names.contains(name)) asked.names.push_back(name);
  return asked;
}

// Only the properties a host asked for.
QVariantMap only(const QVariantMap& properties, const AskedProperties& asked) {
  if (asked.all) return properties;
  QVariantMap kept;
  for (const QString& name : asked.names)
    if (properties.contains(name)) kept.insert(name, properties.value(name));
  return kept;
}

}  // namespace

// Turns Qt's access-key mark into the menu protocol's underscore. "&Open" becomes "_Open", "Cut &&
// Paste" becomes "Cut & Paste", and a literal underscore is doubled, so "a_b" becomes "a__b". An
// ampersand at the very end has nothing to mark and stays as it is.
QString dbusMenuLabel(const QString& qtText) {
  QString label;
  for (qsizetype i = 0; i < qtText.size(); ++i) {
    QChar c = qtText[i];
    if (c == u'&' && i + 1 < qtText.size()) {
      c = qtText[++i];
      if (c != u'&') label += u'_';  // the access key follows
    }
    label += c == u'_' ? QStringLiteral("__") : QString(c);
  }
  return label;
}

DBusMenuExport::DBusMenuExport(QDBusConnection bus, QString path) : bus_(std::move(bus)), path_(std::move(path)) {
  registerStatusNotifierTypes();
}

// Null when no menu is set. It is also null once a dying menu's destructor has passed the QMenu
// part, because qobject_cast then no longer sees a QMenu; callers have to check.
QMenu* DBusMenuExport::menu() const { return qobject_cast<QMenu*>(menu_.data()); }

DBusMenuExport::~DBusMenuExport() {
  if (menu_) menu_->removeEventFilter(this);
}

// The ids belong to the old menu's actions and are dropped, but nextID_ runs on, so a number a
// host remembers from the old menu does not come to name an entry of the new one.
void DBusMenuExport::setMenu(QMenu& menu) {
  if (menu_ == &menu) return;
  if (menu_) menu_->removeEventFilter(this);
  menu_ = &menu;
  ids_.clear();
  menu.installEventFilter(this);
  layoutChanged();
}

// A removed action loses its id at once: ids_ is keyed by address, and a later action allocated at
// the same address would otherwise inherit it. The event itself is only observed and goes on to
// the menu.
bool DBusMenuExport::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menu_.data()) {
    switch (event->type()) {
      case QEvent::ActionRemoved: ids_.remove(static_cast<QActionEvent*>(event)->action()); [[fallthrough]];
      case QEvent::ActionAdded:
      case QEvent::ActionChanged: layoutChanged(); break;
      default: break;
    }
  }
  return QDBusVirtualObject::eventFilter(watched, event);
}

// Gathers a burst of changes into one signal: the first starts a zero timer, and later ones return
// early until it fires. Filling a menu with ten actions in one go raises the revision by one, not
// ten. The 0 in the signal names the root, so hosts take the whole layout as changed.
void DBusMenuExport::layoutChanged() {
  if (changePending_) return;
  changePending_ = true;
  QTimer::singleShot(0, this, [this] {
    changePending_ = false;
    ++revision_;
    QDBusMessage signal = QDBusMessage::createSignal(path_, kInterface, QStringLiteral("LayoutUpdated"));
    signal << revision_ << 0;
    bus_.send(signal);
  });
}

int DBusMenuExport::idOf(QAction* action) {
  auto found = ids_.find(action);
  if (found == ids_.end()) found = ids_.insert(action, nextID_++);
  return *found;
}

// Ids of 0 and below must be turned away before the search: ids_.value gives 0 for an action not
// yet numbered, which would otherwise match.
QAction* DBusMenuExport::actionOf(int id) const {
  QMenu* menu = this->menu();
  if (!menu || id <= 0) return nullptr;
  for (QAction* action : menu->actions())
    if (ids_.value(action) == id) return action;
  return nullptr;
}

// An id that names no action gives an empty map, which callers use as "nothing there". Being
// const, it cannot number an action, so idOf has to come first for a new one.
QVariantMap DBusMenuExport::propertiesOf(int id) const {
  if (id == 0) return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
  QAction* action = actionOf(id);
  if (!action) return {};
  if (action->isSeparator()) return {{QStringLiteral("type"), QStringLiteral("separator")}};
  QVariantMap properties{{QStringLiteral("label"), dbusMenuLabel(action->text())}};
  // Properties at the menu protocol's defaults are left out, as hosts expect.
  if (!action->isEnabled()) properties.insert(QStringLiteral("enabled"), false);
  if (!action->isVisible()) properties.insert(QStringLiteral("visible"), false);
  return properties;
}

// One level deep: just the root has children. Each child is numbered before its properties are
// read, since propertiesOf finds the action by that number.
DBusMenuLayout DBusMenuExport::layoutOf(int id) {
  DBusMenuLayout layout{id, propertiesOf(id), {}};
  QMenu* menu = this->menu();
  if (id == 0 && menu) {
    for (QAction* action : menu->actions()) {
      const int child = idOf(action);
      layout.children.push_back(DBusMenuLayout{child, propertiesOf(child), {}});
    }
  }
  return layout;
}

QList<QVariantMap> DBusMenuExport::snapshot() {
  QList<QVariantMap> entries;
  if (QMenu* menu = this->menu())
    for (QAction* action : menu->actions()) entries.push_back(propertiesOf(idOf(action)));
  return entries;
}

// Lets the application refresh the menu through Qt's own signal, then compares the entries'
// properties in order before and after. True tells the host to fetch the layout again.
bool DBusMenuExport::aboutToShow() {
  QMenu* menu = this->menu();
  if (!menu) return false;
  const QList<QVariantMap> before = snapshot();
  emit menu->aboutToShow();
  return snapshot() != before;
}

// The result says whether the id is known, not whether something was triggered: a hover, or a
// click on a disabled entry, is accepted without effect. The action is the timer's context, so a
// click still waiting is dropped if the action is destroyed first.
bool DBusMenuExport::handleEvent(int id, const QString& eventId) {
  if (id == 0) return true;  // the menu opened or closed: nothing to do
  QAction* action = actionOf(id);
  if (!action) return false;
  // Triggered once the reply is out: what the action does may take a while or open a window.
  if (eventId == QLatin1String("clicked") && action->isEnabled() && !action->isSeparator())
    QTimer::singleShot(0, action, [action] { action->trigger(); });
  return true;
}

// False leaves the call to Qt, so it is returned only before anything has been sent; each later
// path sends one reply and returns true.
bool DBusMenuExport::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const std::optional<QStringView> arguments = argumentsOf(message);
  if (!arguments) return false;
  auto reply = [&](const QList<QVariant>& out) {
    connection.send(message.createReply(out));
    return true;
  };
  auto refuse = [&](const QString& why) {
    connection.send(message.createErrorReply(QDBusError::InvalidArgs, why));
    return true;
  };
  if (!carries(message, *arguments)) {
    connection.send(wrongArgumentsReply(message, *arguments));
    return true;
  }
  // The arguments are read from here on as the signature says they are.
  const QString member = message.member();
  const QList<QVariant> in = message.arguments();

  if (message.interface() == kProperties) {
    const QVariantMap properties = menuProperties();
    if (member == QLatin1String("GetAll")) return reply({properties});
    if (member == QLatin1String("Set")) return refuse(QStringLiteral("The menu's properties cannot be set."));
    if (!properties.contains(in[1].toString())) return refuse(QStringLiteral("No such property."));
    return reply({QVariant::fromValue(QDBusVariant(properties.value(in[1].toString())))});
  }

  // The arrays a call names, read no further than one element past their bounds.
  const bool grouped = member == QLatin1String("GetGroupProperties") || member == QLatin1String("AboutToShowGroup");
  const qsizetype namesAt = member == QLatin1String("GetLayout")            ? 2
                            : member == QLatin1String("GetGroupProperties") ? 1
                                                                            : -1;
  // A call without such an array gets an empty list, not nullopt, so that an empty optional below
  // can only mean a bound was exceeded.
  const std::optional<QList<int>> ids = grouped ? arrayIn<int>(in[0], kMostIds) : QList<int>();
  const std::optional<QStringList> names =
      namesAt >= 0 ? arrayIn<QString>(in[namesAt], kMostPropertyNames) : QStringList();
  if (!ids || !names)
    return refuse(QStringLiteral("%1 takes at most %2 ids and %3 property names.")
                      .arg(member)
                      .arg(kMostIds)
                      .arg(kMostPropertyNames));

  if (member == QLatin1String("GetLayout")) {
    const int id = in[0].toInt();
    if (id != 0 && !actionOf(id)) return refuse(QStringLiteral("No such menu entry."));
    DBusMenuLayout layout = layoutOf(id);
    const AskedProperties asked = askedProperties(*names);
    layout.properties = only(layout.properties, asked);
    for (DBusMenuLayout& child : layout.children) child.properties = only(child.properties, asked);
    // Entries have no children of their own, so a depth of 1, 5 or -1 gives the same layout; just
    // 0 differs.
    if (in[1].toInt() == 0) layout.children.clear();  // the entry alone
    return reply({revision_, QVariant::fromValue(layout)});
  }
  if (member == QLatin1String("GetGroupProperties")) {
    const AskedProperties asked = askedProperties(*names);
    DBusMenuItemPropertiesList items;
    for (int id : namedIds(*ids).entries) items.push_back({id, only(propertiesOf(id), asked)});
    return reply({QVariant::fromValue(items)});
  }
  if (member == QLatin1String("GetProperty")) {
    const QVariantMap properties = propertiesOf(in[0].toInt());
    if (!properties.contains(in[1].toString())) return refuse(QStringLiteral("No such property."));
    return reply({QVariant::fromValue(QDBusVariant(properties.value(in[1].toString())))});
  }
  if (member == QLatin1String("Event")) {
    if (!handleEvent(in[0].toInt(), in[1].toString())) return refuse(QStringLiteral("No such menu entry."));
    return reply({});
  }
  if (member == QLatin1String("EventGroup")) {
    const std::optional<QList<HostEvent>> events = eventsIn(in[0]);
    if (!events) return refuse(QStringLiteral("EventGroup takes at most %1 events.").arg(kMostEvents));
    QList<int> clicked, unknown;
    for (const HostEvent& event : *events) {
      const bool click = event.eventId == QLatin1String("clicked");
      // Clicks on 5, 5 and 7 trigger each action once. An id is remembered only after handleEvent
      // accepted it.
      if (click && clicked.contains(event.id)) continue;  // once, however often a host sends it
      if (handleEvent(event.id, event.eventId)) {
        if (click) clicked.push_back(event.id);
      } else if (unknown.size() < kMostUnknownIds && !unknown.contains(event.id)) {
        unknown.push_back(event.id);
      }
    }
    return reply({QVariant::fromValue(unknown)});
  }
  // Entries have no submenus to refresh, so an id other than 0 gets false without the menu being
  // asked.
  if (member == QLatin1String("AboutToShow")) return reply({in[0].toInt() == 0 ? aboutToShow() : false});
  // AboutToShowGroup: only the menu itself (0) has entries to bring up to date.
  const NamedIds named = namedIds(*ids);
  QList<int> updated;
  if (named.entries.contains(0) && aboutToShow()) updated.push_back(0);
  return reply({QVariant::fromValue(updated), QVariant::fromValue(named.unknown)});
}

// Sorts the ids into entries and unknown ones, dropping repeats. With entries 1 and 3 the table
// covers 0 to 3; asking for 3, 3, 2, 9 gives entries {3} and unknown {2, 9}: the second 3 is
// already `answered`, 2 is `gone`, and 9 lies past the table. The unknown list stops growing at
// kMostUnknownIds.
DBusMenuExport::NamedIds DBusMenuExport::namedIds(const QList<int>& ids) {
  // Each id the export has handed out, by id, as it is now: no lookup beyond a vector's.
  enum : std::uint8_t { gone, entry, answered };
  std::vector<std::uint8_t> state;
  auto isEntry = [&state](int id) {
    if (std::size_t(id) >= state.size()) state.resize(std::size_t(id) + 1, gone);
    state[std::size_t(id)] = entry;
  };
  isEntry(0);  // the menu itself
  if (QMenu* menu = this->menu())
    for (QAction* action : menu->actions()) isEntry(idOf(action));
  NamedIds found;
  for (int id : ids) {
    if (id >= 0 && std::size_t(id) < state.size() && state[std::size_t(id)] != gone) {
      if (state[std::size_t(id)] == entry) found.entries.push_back(id);
      state[std::size_t(id)] = answered;
    } else if (found.unknown.size() < kMostUnknownIds && !found.unknown.contains(id)) {
      found.unknown.push_back(id);
    }
  }
  return found;
}

std::optional<QList<DBusMenuExport::HostEvent>> DBusMenuExport::eventsIn(const QVariant& array) {
  // Each event's data and time are passed over unread: nothing here needs them.
  const auto events = qvariant_cast<QDBusArgument>(array);
  // `events` has to be const: QDBusArgument's const beginArray and beginStructure read, while the
  // non-const overloads write.
  QList<HostEvent> read;
  events.beginArray();
  // Reads at most one event more than allowed, enough to tell a full array from an oversized one
  // without walking the rest.
  while (!events.atEnd() && read.size() <= kMostEvents) {
    HostEvent event;
    events.beginStructure();
    events >> event.id >> event.eventId;
    events.endStructure();
    read.push_back(event);
  }
  events.endArray();
  if (read.size() > kMostEvents) return std::nullopt;
  return read;
}

QString DBusMenuExport::introspect(const QString&) const {
  return QStringLiteral(R"xml(<interface name="com.canonical.dbusmenu">
  <property name="Version" type="u" access="read"/>
  <property name="TextDirection" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconThemePath" type="as" access="read"/>
  <method name="GetLayout"><arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="as" direction="in"/><arg type="u" direction="out"/><arg type="(ia{sv}av)" direction="out"/></method>
  <method name="GetGroupProperties"><arg type="ai" direction="in"/><arg type="as" direction="in"/><arg type="a(ia{sv})" direction="out"/></method>
  <method name="GetProperty"><arg type="i" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="Event"><arg type="i" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="in"/><arg type="u" direction="in"/></method>
  <method name="EventGroup"><arg type="a(isvu)" direction="in"/><arg type="ai" direction="out"/></method>
  <method name="AboutToShow"><arg type="i" direction="in"/><arg type="b" direction="out"/></method>
  <method name="AboutToShowGroup"><arg type="ai" direction="in"/><arg type="ai" direction="out"/><arg type="ai" direction="out"/></method>
  <signal name="ItemsPropertiesUpdated"><arg type="a(ia{sv})"/><arg type="a(ias)"/></signal>
  <signal name="LayoutUpdated"><arg type="u"/><arg type="i"/></signal>
  <signal name="ItemActivationRequested"><arg type="i"/><arg type="u"/></signal>
</interface>
)xml");
}

}  // namespace vesk
