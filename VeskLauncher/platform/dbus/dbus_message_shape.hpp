#pragma once
// What a message from the bus holds, checked before a handler reads it: an argument read as a
// type it does not have aborts inside libdbus, and a value of another type taken for the one
// expected means something else. Every method we export, every reply and every signal we
// handle is checked here first. What it holds is bounded here too: a message may carry 128 MiB
// (millions of ids, a text of megabytes), and no handler works in proportion to more than the
// few values it serves. Pure; any thread.
#include <optional>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QDBusMessage;

namespace vesk {

// The longest text taken from the bus where a short one belongs (an id, a name, a token, an
// event's kind, a property's name): longer text is refused or ignored.
inline constexpr qsizetype kMostTextLength = 4096;
// The most entries a dictionary or a list of structures from the bus may hold (a portal's
// results, a call's options, a session's shortcuts): protocols send a handful, and a longer one
// is read as none.
inline constexpr qsizetype kMostEntries = 256;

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

// Text ("s") of at most kMostTextLength UTF-16 units; nothing for longer text or another type.
std::optional<QString> shortTextIn(const QVariant& value);

// An object path sent as one ("o") or, as older portals do, as a string that is one; empty for
// anything else.
QString objectPathIn(const QVariant& value);

// Whether the array or dictionary `argument` holds at most `most` elements. They are counted
// on a copy, up to one past `most`; a structure, an array or a dictionary entry is passed over
// unread.
bool holdsAtMost(const QDBusArgument& argument, qsizetype most);

// A dictionary of variants ("a{sv}"), read or still unread; empty for anything else, and for
// one of more than kMostEntries entries.
QVariantMap dictionaryIn(const QVariant& value);

// The elements of the array `value` ("ai", "as", …) as T when it holds at most `most`;
// nothing for a longer array or another type. Reading stops one element past `most`: an array
// of millions costs no more than one of `most`.
template <class T>
std::optional<QList<T>> arrayIn(const QVariant& value, qsizetype most) {
  if (auto list = valueIn<QList<T>>(value)) {  // demarshalled already, or never marshalled
    if (list->size() > most) return std::nullopt;
    return list;
  }
  const auto array = valueIn<QDBusArgument>(value);
  const char* element = QDBusMetaType::typeToSignature(QMetaType::fromType<T>());
  if (!array || !element || array->currentSignature() != QLatin1Char('a') + QLatin1String(element)) return std::nullopt;
  QList<T> elements;
  array->beginArray();
  while (!array->atEnd() && elements.size() <= most) {
    T element;
    *array >> element;
    elements.push_back(std::move(element));
  }
  array->endArray();  // also when stopped early: it frees what beginArray() made
  if (elements.size() > most) return std::nullopt;
  return elements;
}

}  // namespace vesk
