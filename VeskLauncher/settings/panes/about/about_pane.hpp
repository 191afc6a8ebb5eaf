#pragma once
// The About section of the settings window: the logo, the name and version, one sentence
// on what the application does (in this session), "Check for Updates…" and "Open Data Folder", and the
// copyright and licence lines, as one block centred in the pane. Holds no state. Main thread only; the
// services outlive the pane.
#include <QWidget>

#include "base/published.hpp"
#include "platform/session_abilities.hpp"
#include "settings/window/preferences_view.hpp"

namespace vesk {

class ControlButton;
class DesktopOpener;
class TokenLabel;
class UpdateController;

struct AboutPaneServices {
  UpdateController& updates;
  DesktopOpener& opener;
  Published<SessionAbilities>& session;  // what the sentence says snippets do
};

class AboutPane final : public QWidget {
 public:
  explicit AboutPane(AboutPaneServices services, QWidget* parent = nullptr);

  TokenLabel* versionLabel() const { return version_; }
  TokenLabel* description() const { return description_; }
  TokenLabel* licenceLabel() const { return licence_; }
  ControlButton* checkForUpdatesButton() const { return check_; }
  ControlButton* openDataFolderButton() const { return openFolder_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TokenLabel* version_ = nullptr;
  TokenLabel* description_ = nullptr;
  TokenLabel* licence_ = nullptr;
  ControlButton* check_ = nullptr;
  ControlButton* openFolder_ = nullptr;
};

// What the settings window is given for the About section.
PaneFactory aboutPaneFactory(AboutPaneServices services);

}  // namespace vesk
