#pragma once
// The small window that asks for a snippet's fill-in values before it is pasted: a tool
// window on top of the others that takes the keyboard focus. It reports exactly once:
// the values on Insert or Return, nothing on Cancel, Escape, or when the window is closed
// or hidden any other way (a window manager's close request included). The snippet
// expander owns it while it is open. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include <QPointer>

#include "base/weak_self.hpp"
#include "platform/fill_in_prompter.hpp"
#include "ui/fill_in/fill_in_view.hpp"

namespace vesk {

class FillInPrompt final : public FillInQuestion {
 public:
  using Completion = FillInPrompter::Completion;

  // Builds the window; does not show it.
  FillInPrompt(const std::string& title, std::vector<SnippetTemplate::FillField> fields, Completion completion);
  ~FillInPrompt() override;
  FillInPrompt(const FillInPrompt&) = delete;
  FillInPrompt& operator=(const FillInPrompt&) = delete;

  // Centres the window on the screen, raises it and gives the first field the focus.
  void show() override;
  // Hides the window and reports `values` (nothing for cancelled), the first time only.
  void finish(std::optional<FillValues> values) override;

  QWidget* window() const { return window_; }
  FillInView* view() const { return view_; }

 private:
  Completion completion_;
  bool finished_ = false;
  QPointer<QWidget> window_;
  FillInView* view_ = nullptr;
  WeakSelf<FillInPrompt> self_{this};  // the window's reports find the prompt gone through this
};

// The application's prompter: each prompt is a FillInPrompt.
class WindowFillInPrompter final : public FillInPrompter {
 public:
  std::unique_ptr<FillInQuestion> prompt(const std::string& title, std::vector<SnippetTemplate::FillField> fields,
                                         Completion completion) override {
    return std::make_unique<FillInPrompt>(title, std::move(fields), std::move(completion));
  }
};

}  // namespace vesk
