/*
 * Holds the state the launcher's views draw from and emits changed() after each write, even when
 * the new value equals the old. Setters touch only their own field, so a caller that changes
 * several causes several signals. A toast also starts a timer on the scheduler, which must outlive
 * this object.
 */
#include "launcher/chrome/launcher_chrome.hpp"

namespace vesk {

LauncherChrome::LauncherChrome(LauncherStyle style, Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler), style_(std::move(style)) {}

LauncherChrome::~LauncherChrome() {
  // The pending callback captures this, so it must not outlive the object.
  if (toastTimer_) scheduler_.cancel(*toastTimer_);
}

void LauncherChrome::setStyle(LauncherStyle style) {
  style_ = std::move(style);
  emit changed();
}

void LauncherChrome::setDetail(std::optional<DetailContent> detail) {
  detail_ = std::move(detail);
  emit changed();
}

void LauncherChrome::setDetailHero(DetailHero hero) {
  // A hero that arrives after the detail was cleared is dropped.
  if (!detail_) return;
  detail_->hero = std::move(hero);
  emit changed();
}

void LauncherChrome::setActions(std::optional<std::vector<LauncherAction>> actions) {
  actions_ = std::move(actions);
  emit changed();
}

void LauncherChrome::setActionsTitle(std::string title) {
  actionsTitle_ = std::move(title);
  emit changed();
}

void LauncherChrome::setActionsIcon(std::optional<LauncherIcon> icon) {
  actionsIcon_ = std::move(icon);
  emit changed();
}

void LauncherChrome::setSelectedAction(int index) {
  selectedAction_ = index;
  emit changed();
}

void LauncherChrome::setFooterText(std::string text) {
  footerText_ = std::move(text);
  emit changed();
}

void LauncherChrome::setHints(std::vector<KeyHint> hints) {
  hints_ = std::move(hints);
  emit changed();
}

void LauncherChrome::showToast(std::string text) {
  toast_ = std::move(text);
  emit changed();
  if (toastTimer_) scheduler_.cancel(*toastTimer_);
  const std::uint64_t sequence = ++toastSequence_;
  toastTimer_ = scheduler_.after(kToastDuration, [this, sequence] {
    // A second toast raises the sequence from 1 to 2, so a late run of the first timer finds 1 and
    // leaves the newer text alone.
    if (sequence != toastSequence_) return;
    // The timer has run, so its token is dropped and will not be cancelled later.
    toastTimer_.reset();
    toast_.reset();
    emit changed();
  });
}

}  // namespace vesk
