#pragma once
// Modal questions and messages to the user, and the system beep. Main thread only; an alert
// runs its own event loop until the user answers, so the application stays responsive. The
// application uses QMessageBox (QtAlerts); tests use ScriptedAlerts.
#include <string>

#include "platform/beeper.hpp"

namespace vesk {

struct AlertText {
  std::string message;      // the bold first line
  std::string informative;  // the sentences below it
  bool operator==(const AlertText&) const = default;
};

class Alerts : public Beeper {
 public:
  // True exactly when the user chose `confirmButton`; `cancelButton` and Escape say no.
  virtual bool confirm(const AlertText& text, const std::string& confirmButton, const std::string& cancelButton) = 0;
  // A message with one OK button.
  virtual void inform(const AlertText& text) = 0;
};

}  // namespace vesk
