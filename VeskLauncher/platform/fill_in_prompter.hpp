#pragma once
// How the snippet expander asks the user for a snippet's fill-in values before it pastes: a
// small window on top of the others that reports exactly once, the values on Insert or
// nothing when cancelled or closed. The application's prompt is the UI kit's FillInPrompt;
// tests drive that same window. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/snippet_template.hpp"

namespace vesk {

using FillValues = std::map<std::string, std::string>;  // field name -> value

// One open prompt; its owner keeps it while it is open.
class FillInQuestion {
 public:
  virtual ~FillInQuestion() = default;
  // Puts the prompt on screen with the keyboard focus in its first field.
  virtual void show() = 0;
  // Hides the prompt and reports `values` (nothing for cancelled), the first time only.
  virtual void finish(std::optional<FillValues> values) = 0;
};

class FillInPrompter {
 public:
  using Completion = std::function<void(std::optional<FillValues>)>;

  virtual ~FillInPrompter() = default;
  // Builds the prompt for `fields` under the snippet's `title`; does not show it.
  virtual std::unique_ptr<FillInQuestion> prompt(const std::string& title,
                                                 std::vector<SnippetTemplate::FillField> fields,
                                                 Completion completion) = 0;
};

}  // namespace vesk
