/*
 * Shows one of two ways to make the shortcut work: a button that runs the given callback, or a
 * line of text with a copy button. Both are built once in the constructor; showOffer() then sets
 * texts and visibility from the offer and keeps it in shown_, where the copy button reads it.
 */
#include "ui/shortcut_offer_view.hpp"

#include <QVBoxLayout>

#include "platform/text_clipboard.hpp"
#include "ui/buttons.hpp"
#include "ui/code_text.hpp"
#include "ui/copy_box.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/settings_tokens.hpp"
#include "ui/token_label.hpp"

namespace vesk {

// `clipboard` is kept as a reference and has to outlive the view. `addToGnome` must hold a
// function, as a press calls it unchecked.
ShortcutOfferView::ShortcutOfferView(TextClipboard& clipboard, std::function<void()> addToGnome, QWidget* parent)
    : QWidget(parent), clipboard_(clipboard) {
  setObjectName("shortcutOffer");
  auto* stack = new QVBoxLayout(this);
  // Set off from the texts above; hidden, it takes no room at all.
  stack->setContentsMargins(0, spacing::compact, 0, 0);
  stack->setSpacing(spacing::snug);
  gnomeButton_ = new ControlButton(kAddToGnomeTitle, true);
  gnomeButton_->setObjectName("addToGnomeButton");
  QObject::connect(gnomeButton_, &QAbstractButton::clicked, this,
                   [addToGnome = std::move(addToGnome)] { addToGnome(); });
  stack->addWidget(gnomeButton_, 0, Qt::AlignLeft);
  copyBox_ = new CopyBox(QString(), [this] {
    // The line is read at the press, so the latest offer is copied.
    clipboard_.replaceWithText(QString::fromStdString(shown_.line));
    copyBox_->setCopied(true);
  });
  stack->addWidget(copyBox_);
  failure_ = new TokenLabel(QString(), &SettingsTokens::fg, kitFont(textSize::callout), TokenLabel::Lines::wrapped);
  failure_->setObjectName("shortcutOfferFailure");
  failure_->setFixedColour(SettingsTokens::warning());
  stack->addWidget(failure_);
  showOffer({}, false, std::nullopt);
}

void ShortcutOfferView::showOffer(const ShortcutOffer& offer, bool gnomeAdded,
                                  const std::optional<std::string>& failure) {
  // Compared before shown_ is overwritten: the copied mark survives a repeat of the same line and
  // goes when the line changes.
  if (offer.line != shown_.line) copyBox_->setCopied(false);
  shown_ = offer;
  const bool gnome = offer.kind == ShortcutOffer::Kind::gnomeButton;
  gnomeButton_->setVisible(gnome);
  gnomeButton_->setText(gnomeAdded ? kAddedToGnomeTitle : kAddToGnomeTitle);
  gnomeButton_->setEnabled(!gnomeAdded);
  gnomeButton_->setProminent(!gnomeAdded);
  gnomeButton_->updateGeometry();
  copyBox_->setVisible(offer.kind == ShortcutOffer::Kind::lineToCopy);
  copyBox_->text()->setPlainText(QString::fromStdString(offer.line));
  copyBox_->text()->updateGeometry();
  // A failure belongs to the button, so one passed with another kind of offer stays hidden.
  failure_->setVisible(gnome && failure.has_value());
  failure_->setText(QString::fromStdString(failure.value_or(std::string())));
  setVisible(offer.kind != ShortcutOffer::Kind::none);
}

}  // namespace vesk
