#pragma once
// The settings window's content: the sidebar on the left and, beside it, the selected
// section's pane under a header with the section's title and subtitle (none for the
// sections whose pane draws its own). Each section's pane comes from the factory given for
// it and is made afresh on every switch; the old one is destroyed at once with its state
// (so a pane never switches the section from inside its own handlers). The
// section starts at General and the filter empty; both live as long as the view. Paints the
// window background and puts the settings palette over the whole tree. Main thread only.
#include <functional>
#include <map>
#include <string>

#include <QWidget>

#include "model/app_model.hpp"
#include "settings/window/preferences_section.hpp"

namespace vesk {

class PaneHeader;
class SettingsSidebar;
class SymbolIcons;
class TokensProvider;

using PaneFactory = std::function<QWidget*()>;

class PreferencesView final : public QWidget {
 public:
  static constexpr QSize kMinimumSize{900, 600};
  static constexpr QSize kInitialSize{1120, 740};

  // A section without a factory shows an empty pane.
  PreferencesView(AppModel& model, SymbolIcons& symbols, std::map<PreferencesSection, PaneFactory> panes,
                  QWidget* parent = nullptr);

  PreferencesSection section() const { return section_; }
  void setSection(PreferencesSection section);
  const std::string& filter() const { return filter_; }

  QWidget* pane() const { return pane_; }
  PaneHeader* header() const { return header_; }  // null for the sections that draw their own
  SettingsSidebar* sidebar() const { return sidebar_; }
  TokensProvider& tokens() const { return *tokens_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showPane();

  std::map<PreferencesSection, PaneFactory> panes_;
  PreferencesSection section_ = PreferencesSection::general;
  std::string filter_;
  TokensProvider* tokens_ = nullptr;
  SettingsSidebar* sidebar_ = nullptr;
  QWidget* detail_ = nullptr;
  PaneHeader* header_ = nullptr;
  QWidget* pane_ = nullptr;
};

}  // namespace vesk
