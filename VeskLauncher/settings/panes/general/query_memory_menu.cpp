#include "settings/panes/general/query_memory_menu.hpp"

#include <QSignalBlocker>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/tokens_provider.hpp"
#include "settings/panes/general/query_memory.hpp"

namespace vesk {

QueryMemoryMenu::QueryMemoryMenu(Binding<double> seconds, QWidget* parent) : QComboBox(parent), seconds_(std::move(seconds)) {
  setObjectName("queryMemoryMenu");
  setAccessibleName("Remember last query");
  setFont(kitFont(13));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (const auto& choice : kQueryMemoryChoices) {
    addItem(QString::fromUtf8(choice.title.data(), static_cast<int>(choice.title.size())));
  }
  // `activated` comes from the user's picks only, never from refresh().
  QObject::connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < static_cast<int>(kQueryMemoryChoices.size())) {
      seconds_.set(kQueryMemoryChoices[static_cast<std::size_t>(index)].seconds);
    }
  });
  refresh();
}

void QueryMemoryMenu::refresh() {
  QSignalBlocker quiet(this);
  const auto choice = queryMemoryChoice(seconds_.get());
  setCurrentIndex(choice ? static_cast<int>(*choice) : -1);
}

bool QueryMemoryMenu::event(QEvent* event) {
  if (event->type() == tokensChangeEvent() || event->type() == QEvent::Polish) applyColours();
  return QComboBox::event(event);
}

void QueryMemoryMenu::applyColours() {
  const SettingsTokens& t = tokensOf(this);
  QPalette colours = palette();
  colours.setColor(QPalette::Button, t.ctl);
  colours.setColor(QPalette::ButtonText, t.fg);
  colours.setColor(QPalette::Window, t.card);
  colours.setColor(QPalette::WindowText, t.fg);
  colours.setColor(QPalette::Base, t.ctl);
  colours.setColor(QPalette::Text, t.fg);
  colours.setColor(QPalette::Highlight, t.acc);
  colours.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(colours);
}

}  // namespace vesk
