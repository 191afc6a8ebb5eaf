#pragma once
// Puts an interface of our own in place of Qt's for assistive technologies. Main thread only.
#include <QAccessible>

namespace vesk {

// From now on every `Widget` is shown to assistive technologies through `Accessible`, made
// from the widget; installed once for the program, however often it is called.
template <class Widget, class Accessible>
void useAccessibleInterface() {
  static const bool installed =
      (QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
         if (auto* widget = dynamic_cast<Widget*>(object)) return new Accessible(widget);
         return nullptr;
       }),
       true);
  (void)installed;
}

}  // namespace vesk
