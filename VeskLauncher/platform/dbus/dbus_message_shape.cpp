/*
 * Narrows loosely typed bus values to the few shapes a handler accepts, and words the error reply
 * for a call that has another shape. The readers build on valueIn, which matches the exact type,
 * and turn a mismatch or an excess into an empty result. Size is settled before content:
 * dictionaryIn has holdsAtMost count a marshalled dictionary and only then converts it.
 */
#include "platform/dbus/dbus_message_shape.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace vesk {

namespace {

// D-Bus's rule for an object path: "/" alone, or elements of ASCII letters, digits and "_",
// each after a "/".
bool isObjectPath(const QString& text) {
  if (text == QLatin1String("/")) return true;
  if (!text.startsWith(u'/') || text.endsWith(u'/')) return false;
  for (qsizetype i = 1; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const bool word = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    // A "/" passes only after a character that is not one, so "/a/b" is a path and "/a//b" is not.
    if (!word && !(c == u'/' && text[i - 1] != u'/')) return false;
  }
  return true;
}

}  // namespace

bool carries(const QDBusMessage& message, QStringView signature) { return message.signature() == signature; }

QDBusMessage wrongArgumentsReply(const QDBusMessage& call, QStringView signature) {
  const QString given = call.signature().isEmpty() ? QStringLiteral("none") : call.signature();
  const QString wanted = signature.isEmpty() ? QStringLiteral("none") : signature.toString();
  // The three texts go into one arg() call, so a "%2" inside one of them is not filled in by the
  // next.
  return call.createErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("%1 takes the arguments %2, not %3.").arg(call.member(), wanted, given));
}

std::optional<QString> shortTextIn(const QVariant& value) {
  auto text = valueIn<QString>(value);
  if (!text || text->size() > kMostTextLength) return std::nullopt;
  return text;
}

QString objectPathIn(const QVariant& value) {
  if (auto path = valueIn<QDBusObjectPath>(value)) return path->path();
  const QString text = valueIn<QString>(value).value_or(QString());
  return isObjectPath(text) ? text : QString();
}

bool holdsAtMost(const QDBusArgument& argument, qsizetype most) {
  // A copy reads on from where the original stands, which stays where it is.
  const QDBusArgument counted = argument;
  const bool map = counted.currentType() == QDBusArgument::MapType;
  // Whatever is not a dictionary is entered as an array, so the caller must have made sure it is
  // one.
  if (map) counted.beginMap();
  else counted.beginArray();
  qsizetype elements = 0;
  // With `most` 256, an array of 300 leaves the loop at 257 and is refused; one of exactly 256
  // ends at 256 and passes.
  for (; !counted.atEnd() && elements <= most; ++elements) {
    switch (map ? QDBusArgument::MapEntryType : counted.currentType()) {
      case QDBusArgument::MapEntryType:
        counted.beginMapEntry();
        counted.endMapEntry();
        break;
      case QDBusArgument::StructureType:
        counted.beginStructure();
        counted.endStructure();
        break;
      case QDBusArgument::ArrayType:
        counted.beginArray();
        counted.endArray();
        break;
      case QDBusArgument::MapType:
        counted.beginMap();
        counted.endMap();
        break;
      default: counted.asVariant();  // a value of its own: read, as nothing else passes it
    }
  }
  if (map) counted.endMap();
  else counted.endArray();
  return elements <= most;
}

QVariantMap dictionaryIn(const QVariant& value) {
  if (auto map = valueIn<QVariantMap>(value)) return map->size() <= kMostEntries ? *map : QVariantMap();
  auto argument = valueIn<QDBusArgument>(value);
  if (!argument || argument->currentSignature() != QLatin1String("a{sv}")) return {};
  // Counting moved only the copy, so the cast below still reads from the first entry.
  if (!holdsAtMost(*argument, kMostEntries)) return {};
  return qdbus_cast<QVariantMap>(*argument);
}

}  // namespace vesk
