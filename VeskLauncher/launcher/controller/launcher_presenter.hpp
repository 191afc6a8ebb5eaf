#pragma once
// What the panel shows for the launcher's session: an answer's lines and result count, the
// footer's message and key hints, the mode chip, the field's placeholder, and which file
// the detail pane asks a thumbnail for, as free functions over plain values; and the
// LauncherPresenter that paints them into the panel's views. Main thread (the thumbnail
// check reads the file system).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/published.hpp"
#include "launcher/controller/footer_content.hpp"
#include "launcher/controller/launcher_session.hpp"
#include "launcher/controller/mode_chip_content.hpp"
#include "launcher/controller/thumbnail_loader.hpp"
#include "search/launcher_results.hpp"

namespace vesk {

class AppModel;
class ColorScheme;
class IconProvider;
class ItemDescriber;
class LauncherView;
struct Theme;

}  // namespace vesk

namespace vesk::launcher {

struct ResultLines {
  std::vector<ListRow> lines;        // each section's title, then its results
  std::optional<std::string> count;  // "3 results"; nothing hides the count
};

ResultLines resultLines(const LauncherResults& results);

// Nothing when the footer stays as it is (no answer shown yet).
std::optional<FooterContent> footerFor(const LauncherSession& session, bool clipboardHistoryEnabled);
std::optional<ModeChipContent> chipFor(const LauncherSession& session);
std::string placeholderFor(const LauncherSession& session);

// The file whose thumbnail the detail pane shows for `item`: a file result's path when it
// names a file that is no folder (and no application bundle).
std::optional<std::string> thumbnailPath(const SearchItem& item);

// Paints what the session says into the panel's views: the lines and the selected one, the
// mode chip and placeholder, the footer, the open action list, and the detail pane with the
// thumbnail that arrives for it later; and the active theme, again whenever it changes. It
// reads the session and never changes it. Main thread only; the controller owns it, beside
// the session and the view it paints.
class LauncherPresenter {
 public:
  struct Services {
    AppModel& model;
    const ItemDescriber& describer;
    IconProvider& icons;
    const ColorScheme& colorScheme;
    std::filesystem::path thumbnailCache;
  };

  // Paints the active theme at once.
  LauncherPresenter(const LauncherSession& session, LauncherView& view, Services services);

  // The lines with the selected one, then the detail pane and the footer for it.
  void paintLines();
  // The selected line in the table, then the detail pane and the footer for it.
  void paintSelection();
  // The mode chip and the field's placeholder.
  void paintMode();
  void paintFooter();
  // The selected row's detail, its thumbnail requested; left alone while the action list is open.
  void paintDetail();
  void clearDetail();
  // The action list of the session's target: its title, icon, entries and highlight; the mode
  // chip, placeholder and footer that go with an open list.
  void paintActionsOpened();
  // The list gone; the chip, placeholder, detail and footer of the rows again.
  void paintActionsClosed();
  // The entries the list shows now and the highlighted one.
  void paintActions();
  void paintActionHighlight();
  void applyTheme(const Theme& theme);
  // The thumbnail for the detail with this id; dropped when the pane shows another item.
  void applyThumbnail(const std::string& id, const QImage& image);

 private:
  const LauncherSession& session_;
  LauncherView& view_;
  Services services_;
  ThumbnailLoader thumbnails_;
  std::vector<Subscription> subscriptions_;  // the theme's settings
};

}  // namespace vesk::launcher
