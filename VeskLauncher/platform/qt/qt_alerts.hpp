#pragma once
// Alerts as QMessageBox dialogs, raised and given focus; the beep of QApplication.
#include "platform/alerts.hpp"

namespace vesk {

class QtAlerts final : public Alerts {
 public:
  bool confirm(const AlertText& text, const std::string& confirmButton, const std::string& cancelButton) override;
  void inform(const AlertText& text) override;
  void beep() override;
};

}  // namespace vesk
