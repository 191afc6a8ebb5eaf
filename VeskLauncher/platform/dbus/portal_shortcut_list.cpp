/*
 * Makes the shortcut list known to QtDBus and reads it back from a variant, whether already
 * converted or still in its raw bus form.
 */
#include "platform/dbus/portal_shortcut_list.hpp"

#include <QDBusMetaType>

namespace vesk {

void registerPortalShortcutTypes() {
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<PortalShortcutList>();
}

PortalShortcutList portalShortcutsIn(const QVariant& value) {
  if (value.userType() == qMetaTypeId<PortalShortcutList>()) {
    const auto list = value.value<PortalShortcutList>();
    return list.size() <= kMostEntries ? list : PortalShortcutList();
  }
  if (value.userType() != qMetaTypeId<QDBusArgument>()) return {};
  const auto argument = value.value<QDBusArgument>();
  // The signature and the count are checked before the cast, which would otherwise read whatever
  // came.
  if (argument.currentSignature() != QLatin1String("a(sa{sv})")) return {};
  if (!holdsAtMost(argument, kMostEntries)) return {};
  return qdbus_cast<PortalShortcutList>(argument);
}

}  // namespace vesk
