#pragma once
// The launcher's window and every view in it: the floating panel, the search row (icon, mode
// chip, field, result count), the result table, the detail pane and the footer, with the
// lines between them. It lays them out, paints them in the theme's style, places the panel on
// the screen and keeps a position the user dragged it to. It holds no launcher state: the
// controller tells it what to show and hears of the user's input through LauncherViewEvents.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QRect>

#include "content/theme.hpp"
#include "launcher/chrome/launcher_chrome.hpp"
#include "launcher/icons/icon_provider.hpp"
#include "launcher/rows/list_row.hpp"
#include "launcher/views/results_table_view.hpp"
#include "platform/activation_token.hpp"
#include "platform/scheduler.hpp"
#include "platform/window_activation.hpp"
#include "ui/theme/launcher_style.hpp"

class QLabel;
class QSettings;
class QWidget;

namespace vesk {

class LauncherPanel;
class SearchField;
class LayoutView;
class LauncherDetailView;
class LauncherFooterView;

// What the user did in the panel.
struct LauncherViewEvents {
  std::function<void()> typed;  // the user changed the field's text
  // A key of the panel: Ctrl keys from any of its views, other keys of the field; true
  // consumes it.
  std::function<bool(int key, Qt::KeyboardModifiers modifiers)> key;
  std::function<void(int line, int modifier)> rowPressed;
  std::function<void()> chipClicked;
  std::function<void(int index)> actionClicked;
  std::function<void()> resignedKey;        // the panel lost the focus
  std::function<void()> appearanceChanged;  // the desktop turned light or dark
};

class LauncherView final : public QObject {
  Q_OBJECT
 public:
  // Where the panel's dragged position is kept in the application's settings file.
  static constexpr const char* kPositionKey = "LauncherPosition";

  LauncherView(const Theme& theme, const LauncherStyle& style, Scheduler& scheduler, IconProvider& icons,
               ResultCellSource cells, QSettings& positions, LauncherViewEvents events);
  ~LauncherView() override;
  LauncherView(const LauncherView&) = delete;
  LauncherView& operator=(const LauncherView&) = delete;

  LauncherPanel& panel() const { return *panel_; }
  SearchField& field() const { return *field_; }
  ResultsTableView& table() const { return *table_; }
  LauncherChrome& chrome() const { return *chrome_; }
  QLabel& countLabel() const { return *countLabel_; }
  QWidget* chipHost() const { return chip_; }
  const Theme& theme() const { return theme_; }
  const LauncherStyle& style() const { return style_; }
  bool isVisible() const;

  // Shows the panel in front and takes the focus (`activation`: what the desktop gave the
  // user's action that asked for it), the field's text selected.
  void present(const ActivationToken& activation);
  void hide();
  // Puts the panel where it goes on the screen under the pointer: a dragged position when
  // one is kept, else `verticalPosition` of the screen's height down.
  void place(double verticalPosition);

  std::string text() const;
  // Replaces the field's text, the caret at its end.
  void setText(const std::string& text);
  void focusField();
  bool fieldHasSelection() const;

  void setTheme(const Theme& theme, const LauncherStyle& style);
  void setPlaceholder(const std::string& text);
  // The chip in the search row; an empty symbol hides it.
  void setChip(const std::string& symbol, const std::string& text);
  // "3 results"; nothing hides the count.
  void setCount(const std::optional<std::string>& text);
  void setLines(std::shared_ptr<const std::vector<launcher::ListRow>> lines, int selected);
  void select(int line);
  void layout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scrollToSelection();
  void savePosition();

  Theme theme_;
  LauncherStyle style_;
  IconProvider& icons_;
  QSettings& positions_;
  LauncherViewEvents events_;

  LauncherPanel* panel_ = nullptr;
  std::unique_ptr<AskedFocus> askedFocus_;  // from a show until the panel hides
  LayoutView* content_ = nullptr;
  QLabel* searchIcon_ = nullptr;
  SearchField* field_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QWidget* separator_ = nullptr;
  ResultsTableView* table_ = nullptr;
  QWidget* listDivider_ = nullptr;
  QWidget* footerSeparator_ = nullptr;
  std::unique_ptr<LauncherChrome> chrome_;
  QWidget* chip_ = nullptr;
  LauncherDetailView* detail_ = nullptr;
  LauncherFooterView* footer_ = nullptr;

  bool isPositioning_ = false;
  // Where the view itself last put the panel: a move there is not the user's.
  QRect placedFrame_;
};

}  // namespace vesk
