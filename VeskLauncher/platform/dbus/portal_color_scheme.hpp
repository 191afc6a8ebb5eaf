#pragma once
// The desktop portal's "org.freedesktop.appearance" "color-scheme" setting over the session
// bus. It is asked once, without waiting, when made, and followed through the portal's
// SettingChanged signal; until an answer comes, and without a portal, there is no
// preference. Main thread only.
#include <QObject>

#include "platform/color_scheme.hpp"

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace vesk {

class PortalColorScheme final : public QObject, public ColorScheme {
  Q_OBJECT
 public:
  explicit PortalColorScheme(QObject* parent = nullptr);
  ColorSchemePreference preference() const override { return preference_; }

 signals:
  void changed();

 private slots:
  void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  void take(const QVariant& value);

  ColorSchemePreference preference_ = ColorSchemePreference::none;
};

}  // namespace vesk
