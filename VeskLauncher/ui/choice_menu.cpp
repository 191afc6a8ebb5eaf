#include "ui/choice_menu.hpp"

#include <QSignalBlocker>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"

namespace vesk {

ChoiceMenu::ChoiceMenu(const QString& accessibleName, const QStringList& titles,
                       Binding<std::optional<std::size_t>> choice, QWidget* parent)
    : QComboBox(parent), choice_(std::move(choice)) {
  setAccessibleName(accessibleName);
  setFont(kitFont(textSize::body));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  addItems(titles);
  // `activated` comes from the user's picks only, never from refresh().
  QObject::connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < count()) choice_.set(static_cast<std::size_t>(index));
  });
  refresh();
}

void ChoiceMenu::refresh() {
  QSignalBlocker quiet(this);
  const auto choice = choice_.get();
  setCurrentIndex(choice && *choice < static_cast<std::size_t>(count()) ? static_cast<int>(*choice) : -1);
}

bool ChoiceMenu::event(QEvent* event) {
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyColours();
  return QComboBox::event(event);
}

void ChoiceMenu::applyColours() {
  // The tree's palette, with the list it opens on the card colour and its field a control.
  const SettingsTokens& t = tokensOf(this);
  QPalette colours = widgetPalette(t);
  colours.setColor(QPalette::Window, t.card);
  colours.setColor(QPalette::Base, t.ctl);
  setPalette(colours);
}

}  // namespace vesk
