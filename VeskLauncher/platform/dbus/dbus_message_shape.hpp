#pragma once
// What a message from the bus holds, checked before a handler reads it: an argument read as a
// type it does not have aborts inside libdbus, and a value of another type taken for the one
// expected means something else. Every method we export, every reply and every signal we
// handle is checked here first. Pure; any thread.
#include <optional>

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDBusMessage;

namespace vesk {

// Whether the arguments of `message` are exactly `signature` ("ua{sv}", or "" for none).
bool carries(const QDBusMessage& message, QStringView signature);

// The answer to a call of ours whose arguments are not `signature`: InvalidArgs, saying what
// the method takes and what it was given.
QDBusMessage wrongArgumentsReply(const QDBusMessage& call, QStringView signature);

// One value as Qt hands it out of a message or a dictionary, as a T when it is one ("s" as
// QString, "u" as uint, "b" as bool); nothing for a value of any other type.
template <class T>
std::optional<T> valueIn(const QVariant& value) {
  if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
  return value.value<T>();
}

// An object path sent as one ("o") or, as older portals do, as a string that is one; empty for
// anything else.
QString objectPathIn(const QVariant& value);

// A dictionary of variants ("a{sv}"), read or still unread; empty for anything else.
QVariantMap dictionaryIn(const QVariant& value);

}  // namespace vesk
