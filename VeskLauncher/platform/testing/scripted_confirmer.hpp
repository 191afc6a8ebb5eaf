#pragma once
// Questions that nobody sees: each is written down and answered with `answer` (an index
// into its buttons, or nothing for a question closed without one).
#include <vector>

#include "platform/confirmer.hpp"

namespace vesk::testing {

class ScriptedConfirmer final : public Confirmer {
 public:
  std::optional<std::size_t> ask(const Question& question) override {
    asked.push_back(question);
    return answer;
  }

  std::optional<std::size_t> answer = 0;
  std::vector<Question> asked;
};

}  // namespace vesk::testing
