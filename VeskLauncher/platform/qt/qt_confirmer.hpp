#pragma once
// Questions as QMessageBox dialogs in front of the active window. Main thread only.
#include "platform/confirmer.hpp"

namespace vesk {

class QtConfirmer final : public Confirmer {
 public:
  std::optional<std::size_t> ask(const Question& question) override;
};

}  // namespace vesk
