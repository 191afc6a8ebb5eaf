#pragma once
// The GlobalShortcuts portal's list of shortcuts, a(sa{sv}) on the bus: each shortcut's id
// and its properties ("description" and "preferred_trigger" asked; "trigger_description"
// answered). Registered with QtDBus by registerPortalShortcutTypes(). Main thread only.
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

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

inline const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

// Safe to call more than once.
void registerPortalShortcutTypes();

// The list a reply or signal carries as `value`; empty when it holds none (or another type).
PortalShortcutList portalShortcutsIn(const QVariant& value);

}  // namespace vesk

Q_DECLARE_METATYPE(vesk::PortalShortcut)
