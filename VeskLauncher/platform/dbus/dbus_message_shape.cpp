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
    if (!word && !(c == u'/' && text[i - 1] != u'/')) return false;
  }
  return true;
}

}  // namespace

bool carries(const QDBusMessage& message, QStringView signature) { return message.signature() == signature; }

QDBusMessage wrongArgumentsReply(const QDBusMessage& call, QStringView signature) {
  const QString given = call.signature().isEmpty() ? QStringLiteral("none") : call.signature();
  const QString wanted = signature.isEmpty() ? QStringLiteral("none") : signature.toString();
  return call.createErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("%1 takes the arguments %2, not %3.").arg(call.member(), wanted, given));
}

QString objectPathIn(const QVariant& value) {
  if (auto path = valueIn<QDBusObjectPath>(value)) return path->path();
  const QString text = valueIn<QString>(value).value_or(QString());
  return isObjectPath(text) ? text : QString();
}

QVariantMap dictionaryIn(const QVariant& value) {
  if (auto map = valueIn<QVariantMap>(value)) return *map;
  auto argument = valueIn<QDBusArgument>(value);
  if (!argument || argument->currentSignature() != QLatin1String("a{sv}")) return {};
  return qdbus_cast<QVariantMap>(*argument);
}

}  // namespace vesk
