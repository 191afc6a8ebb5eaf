/*
 * A settings row that reports whether key access is available, with nothing to click. Both
 * possible endings, a check with "Ready" and a warning with its reason, are built once in the
 * constructor, and setTrusted only switches which of them is visible. The owner has to call it to
 * pick the state, since the constructor hides neither.
 */
#include "settings/panes/general/permission_row.hpp"

#include <QHBoxLayout>

#include "platform/input_trust.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/symbol_view.hpp"
#include "ui/token_label.hpp"

namespace vesk {

PermissionRow::PermissionRow(SymbolIcons& symbols, QWidget* parent)
    : SettingsRow("Snippets and paste actions",
                  QString("Vesk Launcher reads and types keys for them, which an X11 session allows without a "
                          "permission. Search works without them."),
                  parent) {
  setObjectName("permissionRow");

  granted_ = new QWidget;
  granted_->setObjectName("grantedStatus");
  // Named on the container, so the status can be found as one item as well as through its label.
  granted_->setAccessibleName("Ready");
  auto* grantedRow = new QHBoxLayout(granted_);
  // A Qt layout has margins of its own by default, which would push the status away from the row's
  // edge.
  grantedRow->setContentsMargins(0, 0, 0, 0);
  grantedRow->setSpacing(spacing::compact);
  auto* check = new SymbolView(symbols, "checkmark.circle.fill", 13, &SettingsTokens::fg, QSize(15, 15));
  // Icon and text get the same fixed colour, so they read as one status.
  check->setFixedColour(SettingsTokens::granted());
  grantedRow->addWidget(check, 0, Qt::AlignVCenter);
  auto* text = new TokenLabel("Ready", &SettingsTokens::fg, kitFont(textSize::body), TokenLabel::Lines::one);
  text->setFixedColour(SettingsTokens::granted());
  grantedRow->addWidget(text, 0, Qt::AlignVCenter);
  addTrailing(granted_);

  notGranted_ = new QWidget;
  auto* notGrantedRow = new QHBoxLayout(notGranted_);
  notGrantedRow->setContentsMargins(0, 0, 0, 0);
  notGrantedRow->setSpacing(spacing::compact);
  warning_ = new SymbolView(symbols, "exclamationmark.triangle.fill", 13, &SettingsTokens::fg, QSize(15, 15));
  warning_->setFixedColour(SettingsTokens::warning());
  // Here the icon carries the accessible name, and the label beside it gives the reason.
  warning_->setAccessibleName("Not available");
  notGrantedRow->addWidget(warning_, 0, Qt::AlignVCenter);
  notGrantedText_ = new TokenLabel(QString::fromStdString(std::string(kNeedsX11Session)), &SettingsTokens::fg,
                                   kitFont(textSize::body), TokenLabel::Lines::one);
  notGrantedText_->setFixedColour(SettingsTokens::warning());
  notGrantedRow->addWidget(notGrantedText_, 0, Qt::AlignVCenter);
  addTrailing(notGranted_);
}

void PermissionRow::setTrusted(bool trusted) {
  // Exactly one is shown after each call. Qt layouts skip hidden widgets, so the other leaves no
  // gap.
  granted_->setVisible(trusted);
  notGranted_->setVisible(!trusted);
}

}  // namespace vesk
