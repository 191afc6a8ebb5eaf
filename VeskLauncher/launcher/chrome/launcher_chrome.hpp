#pragma once
// The state between the launcher and the views around its results: the style, the detail
// pane's content, the open action list, the footer's message, toast and key hints. The
// launcher writes plain values; every write announces changed() and the views redraw. The
// one piece of logic is the toast's timer. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "launcher/chrome/detail_content.hpp"
#include "launcher/chrome/key_hint.hpp"
#include "launcher/chrome/launcher_action.hpp"
#include "platform/scheduler.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk {

class LauncherChrome final : public QObject {
  Q_OBJECT
 public:
  // A toast disappears this long after the latest showToast().
  static constexpr std::chrono::milliseconds kToastDuration{2200};

  LauncherChrome(LauncherStyle style, Scheduler& scheduler, QObject* parent = nullptr);
  ~LauncherChrome() override;

  const LauncherStyle& style() const { return style_; }
  const std::optional<DetailContent>& detail() const { return detail_; }
  // Present (even empty) while the action list is open; already filtered.
  const std::optional<std::vector<LauncherAction>>& actions() const { return actions_; }
  const std::string& actionsTitle() const { return actionsTitle_; }
  const std::optional<LauncherIcon>& actionsIcon() const { return actionsIcon_; }
  // Meant to lie inside actions(); any other value highlights nothing.
  int selectedAction() const { return selectedAction_; }
  const std::string& footerText() const { return footerText_; }
  const std::optional<std::string>& toast() const { return toast_; }
  const std::vector<KeyHint>& hints() const { return hints_; }

  void setStyle(LauncherStyle style);
  void setDetail(std::optional<DetailContent> detail);
  // Replaces only the hero of the current detail; nothing without one.
  void setDetailHero(DetailHero hero);
  void setActions(std::optional<std::vector<LauncherAction>> actions);
  void setActionsTitle(std::string title);
  void setActionsIcon(std::optional<LauncherIcon> icon);
  void setSelectedAction(int index);
  void setFooterText(std::string text);
  void setHints(std::vector<KeyHint> hints);

  // Shows `text` in place of the footer text until kToastDuration after the latest call.
  void showToast(std::string text);

  // Called with the index of the action row the user clicked.
  std::function<void(int)> onActionClick = [](int) {};

 signals:
  void changed();

 private:
  Scheduler& scheduler_;
  LauncherStyle style_;
  std::optional<DetailContent> detail_;
  std::optional<std::vector<LauncherAction>> actions_;
  std::string actionsTitle_;
  std::optional<LauncherIcon> actionsIcon_;
  int selectedAction_ = 0;
  std::string footerText_;
  std::optional<std::string> toast_;
  std::vector<KeyHint> hints_;
  // The toast timer: only the timer of the latest toast may clear it.
  std::optional<Scheduler::Token> toastTimer_;
  std::uint64_t toastSequence_ = 0;
};

}  // namespace vesk
