#include "ui/tokens_provider.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScrollBar>
#include <QWidget>

#include "ui/widget_palette.hpp"

namespace vesk {

SettingsScheme schemeForWindowColour(const QColor& windowColour) {
  return isDarkWindowColour(windowColour) ? SettingsScheme::dark : SettingsScheme::light;
}

bool isDarkWindowColour(const QColor& windowColour) { return windowColour.isValid() && windowColour.lightness() < 128; }

const SettingsTokens& tokensFor(SettingsScheme scheme) {
  return scheme == SettingsScheme::dark ? SettingsTokens::dark() : SettingsTokens::light();
}

QEvent::Type tokensChangeEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

TokensProvider::TokensProvider(QWidget& root) : QObject(&root), root_(root) {
  scheme_ = schemeForWindowColour(QGuiApplication::palette().color(QPalette::Window));
  root_.setPalette(widgetPalette(tokens()));
  root_.installEventFilter(this);
  // Scroll bars take their style sheet as each is shown (a style sheet on the root would reach
  // every widget below it and override the palettes that text fields set).
  qApp->installEventFilter(this);
}

void TokensProvider::force(std::optional<SettingsScheme> scheme) {
  forced_ = scheme;
  apply();
}

bool TokensProvider::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* bar = qobject_cast<QScrollBar*>(watched); bar && root_.isAncestorOf(bar)) {
      const QString sheet = scrollBarStyleSheet(tokens());
      if (bar->styleSheet() != sheet) bar->setStyleSheet(sheet);
    }
    return false;
  }
  if (watched == &root_ &&
      (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)) {
    apply();
  }
  return false;
}

void TokensProvider::apply() {
  const SettingsScheme next =
      forced_ ? *forced_ : schemeForWindowColour(QGuiApplication::palette().color(QPalette::Window));
  if (next == scheme_) return;
  scheme_ = next;
  // Qt draws menus and tool tips from the palette, scroll bars from their style sheet: both
  // follow the tokens too.
  root_.setPalette(widgetPalette(tokens()));
  for (QScrollBar* bar : root_.findChildren<QScrollBar*>())
    if (!bar->styleSheet().isEmpty()) bar->setStyleSheet(scrollBarStyleSheet(tokens()));
  QList<QWidget*> tree = root_.findChildren<QWidget*>();
  tree.prepend(&root_);
  for (QWidget* widget : tree) {
    QEvent change(tokensChangeEvent());
    QCoreApplication::sendEvent(widget, &change);
    widget->update();
  }
}

const SettingsTokens& tokensOf(const QWidget* widget) {
  for (const QWidget* at = widget; at; at = at->parentWidget()) {
    if (auto* provider = at->findChild<TokensProvider*>(QString(), Qt::FindDirectChildrenOnly)) {
      return provider->tokens();
    }
  }
  return SettingsTokens::light();
}

}  // namespace vesk
