#include "settings/lists/app_list_row.hpp"

#include <QHBoxLayout>

#include "settings/kit/kit_paint.hpp"
#include "settings/kit/remove_button.hpp"
#include "settings/kit/token_label.hpp"
#include "settings/lists/app_display_name.hpp"
#include "settings/lists/settings_app_icon.hpp"

namespace vesk {

AppListRow::AppListRow(const std::string& bundleID, const std::optional<CatalogApplication>& application,
                       const IconTheme& icons, SymbolIcons& symbols, std::function<void()> remove, QWidget* parent)
    : QWidget(parent) {
  setObjectName("appListRow");
  setMinimumHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(14);
  icon_ = new SettingsAppIcon(application, icons, symbols);
  row->addWidget(icon_, 0, Qt::AlignVCenter);
  const QString name = QString::fromStdString(appDisplayName(bundleID, application));
  name_ = new TokenLabel(name, &SettingsTokens::fg, kitFont(13), TokenLabel::Lines::one);
  name_->setToolTip(QString::fromStdString(bundleID));
  row->addWidget(name_, 1, Qt::AlignVCenter);
  row->addSpacing(8);
  remove_ = new RemoveButton(symbols, "Remove " + name);
  QObject::connect(remove_, &QAbstractButton::clicked, this, [remove = std::move(remove)] { remove(); });
  row->addWidget(remove_, 0, Qt::AlignVCenter);
}

}  // namespace vesk
