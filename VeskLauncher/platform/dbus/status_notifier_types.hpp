#pragma once
// The structures the StatusNotifier item and the menu it exports (com.canonical.dbusmenu)
// send over the bus, with their D-Bus forms. registerStatusNotifierTypes() makes them known
// to QtDBus; call it before the first is sent or read. Values; any thread.
#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace vesk {

// One picture of an icon, (iiay): ARGB32 pixels in network byte order, row after row.
struct DBusIconPixmap {
  int width = 0;
  int height = 0;
  QByteArray argb;
};
using DBusIconPixmaps = QList<DBusIconPixmap>;

// The item's tool tip, (sa(iiay)ss): an icon name, its pictures, a title and a text.
struct DBusToolTip {
  QString iconName;
  DBusIconPixmaps pixmaps;
  QString title;
  QString text;
};

// A menu entry and the entries under it, (ia{sv}av): each child a variant holding the same.
struct DBusMenuLayout {
  int id = 0;
  QVariantMap properties;
  QList<DBusMenuLayout> children;
};

// An entry's properties by its id, (ia{sv}).
struct DBusMenuItemProperties {
  int id = 0;
  QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

void registerStatusNotifierTypes();

QDBusArgument& operator<<(QDBusArgument& out, const DBusIconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusIconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& out, const DBusToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusToolTip& toolTip);
QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& out, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& in, DBusMenuItemProperties& item);

}  // namespace vesk

Q_DECLARE_METATYPE(vesk::DBusIconPixmap)
Q_DECLARE_METATYPE(vesk::DBusToolTip)
Q_DECLARE_METATYPE(vesk::DBusMenuLayout)
Q_DECLARE_METATYPE(vesk::DBusMenuItemProperties)
