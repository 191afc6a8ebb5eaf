/*
 * Builds a settings row whose trailing part is one widget holding the path label and a warning
 * symbol. Both are made once; after that only the symbol's visibility changes, through
 * setHelperPresent().
 */
#include "settings/panes/agents/helper_row.hpp"

#include <QHBoxLayout>

#include "settings/panes/agents/selectable_label.hpp"
#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/symbol_view.hpp"

namespace vesk {

HelperRow::HelperRow(const QString& helperPath, SymbolIcons& symbols, QWidget* parent)
    : SettingsRow("MCP helper", std::nullopt, parent) {
  setObjectName("helperRow");
  auto* trailing = new QWidget;
  auto* line = new QHBoxLayout(trailing);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(spacing::regular);
  path_ = new SelectableLabel(helperPath, &SettingsTokens::fg2, kitMonospacedFont(textSize::caption),
                              SelectableLabel::Lines::oneCutInTheMiddle);
  path_->setObjectName("helperPath");
  // Stretch 1 against the symbol's 0 gives the label all the width that is left, so in a narrow
  // row the path is shortened.
  line->addWidget(path_, 1, Qt::AlignVCenter);
  warning_ = new SymbolView(symbols, "exclamationmark.triangle.fill", 13, &SettingsTokens::fg, QSize(15, 15));
  warning_->setObjectName("helperMissing");
  warning_->setFixedColour(SettingsTokens::warning());
  warning_->setAccessibleName("Helper missing");
  warning_->setToolTip(
      "vesk-mcp is missing from this copy of Vesk Launcher, so AI agents cannot connect. "
      "Build the application again and install it.");
  line->addWidget(warning_, 0, Qt::AlignVCenter);
  addTrailing(trailing);
}

// The constructor does not set the visibility, so the owner has to call this after making the row.
void HelperRow::setHelperPresent(bool present) { warning_->setVisible(!present); }

}  // namespace vesk
