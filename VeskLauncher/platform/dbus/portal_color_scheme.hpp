#pragma once
// The desktop portal's "org.freedesktop.appearance" "color-scheme" setting over the session
// bus. It is asked once, without waiting, when made, and followed through the portal's
// SettingChanged signal; until an answer comes, and without a portal, there is no
// preference. Observers hear of every change. Main thread only.
#include <QObject>

#include "platform/change_observers.hpp"
#include "platform/color_scheme.hpp"

class QDBusMessage;

namespace vesk {

class PortalColorScheme final : public QObject, public ColorScheme {
  Q_OBJECT
 public:
  explicit PortalColorScheme(QObject* parent = nullptr);
  ColorSchemePreference preference() const override { return preference_; }
  Subscription onChange(std::function<void()> observer) override { return observers_.add(std::move(observer)); }

 private slots:
  void onSettingChanged(const QDBusMessage& message);

 private:
  void take(const QVariant& value);

  ColorSchemePreference preference_ = ColorSchemePreference::none;
  ChangeObservers observers_;
};

}  // namespace vesk
