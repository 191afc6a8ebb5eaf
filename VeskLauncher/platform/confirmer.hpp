#pragma once
// A modal question to the user with buttons of the caller's choosing: the settings windows
// ask every question through it, so that tests answer without a dialog. Main thread only;
// the question runs its own event loop until it is answered. The application uses
// QMessageBox (QtConfirmer); tests use ScriptedConfirmer.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

struct Question {
  enum class Style { informational, warning, critical };

  std::string message;      // the bold first line
  std::string informative;  // the sentences below it
  Style style = Style::warning;
  std::vector<std::string> buttons;              // left to right as read; the first is the default
  std::optional<std::size_t> destructiveButton;  // an index into `buttons`

  bool operator==(const Question&) const = default;
};

class Confirmer {
 public:
  virtual ~Confirmer() = default;
  // The index of the button chosen; nothing when the question was closed without one.
  // Escape chooses a button titled "Cancel" when there is one.
  virtual std::optional<std::size_t> ask(const Question& question) = 0;
};

}  // namespace vesk
