#pragma once
// The GlobalShortcuts portal's list of shortcuts, a(sa{sv}) on the bus: each shortcut's id
// and its properties ("description" and "preferred_trigger" asked; "trigger_description"
// answered). Registered with QtDBus by registerPortalShortcutTypes(). Main thread only.
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include "platform/dbus/dbus_message_shape.hpp"

namespace vesk {

struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

inline QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

// The properties as dictionaryIn() reads them: a shortcut of more than kMostEntries
// properties has none.
inline const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id;
  shortcut.properties = dictionaryIn(argument.asVariant());
  argument.endStructure();
  return argument;
}

// Safe to call more than once.
void registerPortalShortcutTypes();

// The list a reply or signal carries as `value`; empty when it holds none (or another type),
// and when it holds more than kMostEntries shortcuts, which are counted, not read.
PortalShortcutList portalShortcutsIn(const QVariant& value);

}  // namespace vesk

Q_DECLARE_METATYPE(vesk::PortalShortcut)
