#include "app/on_screen_notices.hpp"

#include "app/status_item.hpp"
#include "foundation/standard_error.hpp"
#include "ui/notice_popup.hpp"

namespace vesk {

OnScreenNotices::OnScreenNotices(StatusItem& statusItem) : statusItem_(statusItem) {}

OnScreenNotices::~OnScreenNotices() = default;

void OnScreenNotices::post(const std::string& title, const std::string& body) {
  printErrorLine("Vesk Launcher: " + (title.empty() || body.empty() ? title + body : title + ": " + body));
  if (statusItem_.showMessage(title, body)) return;
  if (!popup_) popup_ = std::make_unique<NoticePopup>();
  popup_->add(title, body);
}

}  // namespace vesk
