/*
 * Offers each notice to the tray icon first and falls back to a popup window, made on first need
 * and then reused.
 */
#include "app/on_screen_notices.hpp"

#include "app/status_item.hpp"
#include "platform/notice_text.hpp"
#include "ui/notice_popup.hpp"

namespace vesk {

OnScreenNotices::OnScreenNotices(StatusItem& statusItem) : statusItem_(statusItem) {}

OnScreenNotices::~OnScreenNotices() = default;

void OnScreenNotices::post(const std::string& title, const std::string& body) {
  const NoticeText shown = shownNotice(title, body);
  if (statusItem_.showMessage(shown.title, shown.body)) return;
  if (!popup_) popup_ = std::make_unique<NoticePopup>();
  popup_->add(shown.title, shown.body);
}

void OnScreenNotices::withdraw(const std::string& title, const std::string& body) {
  if (!popup_) return;
  // Put through the same shownNotice() as in post(), so the popup is asked for the text it was
  // given.
  const NoticeText shown = shownNotice(title, body);
  popup_->withdraw(shown.title, shown.body);
}

}  // namespace vesk
