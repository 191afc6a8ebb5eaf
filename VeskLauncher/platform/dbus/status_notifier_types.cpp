/*
 * Writes and reads the tray icon's and its menu's structures as D-Bus arguments. In each pair of
 * operators the fields must keep the same order, as the bus carries them by position and not by
 * name. The menu layout is the one recursive type: its operators run again for each child, through
 * a variant.
 */
#include "platform/dbus/status_notifier_types.hpp"

#include <QDBusMetaType>
#include <QDBusVariant>

namespace vesk {

void registerStatusNotifierTypes() {
  qDBusRegisterMetaType<DBusIconPixmap>();
  qDBusRegisterMetaType<DBusIconPixmaps>();
  qDBusRegisterMetaType<DBusToolTip>();
  qDBusRegisterMetaType<DBusMenuLayout>();
  qDBusRegisterMetaType<DBusMenuItemProperties>();
  qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusIconPixmap& pixmap) {
  out.beginStructure();
  out << pixmap.width << pixmap.height << pixmap.argb;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusIconPixmap& pixmap) {
  in.beginStructure();
  in >> pixmap.width >> pixmap.height >> pixmap.argb;
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusToolTip& toolTip) {
  out.beginStructure();
  out << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.text;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusToolTip& toolTip) {
  in.beginStructure();
  in >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.text;
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuLayout& layout) {
  out.beginStructure();
  out << layout.id << layout.properties;
  // The element type is given up front, so an entry without children still writes an empty array
  // of variants.
  out.beginArray(qMetaTypeId<QDBusVariant>());
  // Wrapping the child in a variant makes QtDBus call this operator for it, and so on down to the
  // entries without children.
  for (const DBusMenuLayout& child : layout.children) out << QDBusVariant(QVariant::fromValue(child));
  out.endArray();
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuLayout& layout) {
  in.beginStructure();
  in >> layout.id >> layout.properties;
  // Children are appended below, so those a reused layout still holds must go first.
  layout.children.clear();
  in.beginArray();
  while (!in.atEnd()) {
    QDBusVariant child;
    in >> child;
    // The variant holds the child still unread; the cast runs this operator on it, which reads its
    // own children in turn.
    layout.children.push_back(qdbus_cast<DBusMenuLayout>(child.variant()));
  }
  in.endArray();
  in.endStructure();
  return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuItemProperties& item) {
  out.beginStructure();
  out << item.id << item.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuItemProperties& item) {
  in.beginStructure();
  in >> item.id >> item.properties;
  in.endStructure();
  return in;
}

}  // namespace vesk
