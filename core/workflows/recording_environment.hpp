/*
 * Gives each workflow action a small struct, joins them in a variant and declares the environment
 * that stores them. Since the structs compare by value, a recorded list can be checked against an
 * expected one with ==.
 */
#pragma once
// A workflow environment that acts on nothing: it writes down every action in call order and
// answers the two reads with texts given up front.
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "workflows/workflow_environment.hpp"

namespace vesk {

namespace RecordedAction {
struct OpenURL {
  std::string url;
  bool operator==(const OpenURL&) const = default;
};
struct OpenFile {
  std::string path;
  // An absent ID and an empty one are different values and compare unequal.
  std::optional<std::string> appBundleID;
  bool operator==(const OpenFile&) const = default;
};
struct Reveal {
  std::string path;
  bool operator==(const Reveal&) const = default;
};
struct Copy {
  std::string text;
  // Counts in equality: the same text copied with and without paste makes two different actions.
  bool paste = false;
  bool operator==(const Copy&) const = default;
};
struct Notify {
  std::string title;
  std::string body;
  bool operator==(const Notify&) const = default;
};
struct LargeType {
  std::string text;
  bool operator==(const LargeType&) const = default;
};
}  // namespace RecordedAction

using EnvironmentAction = std::variant<RecordedAction::OpenURL, RecordedAction::OpenFile, RecordedAction::Reveal,
                                       RecordedAction::Copy, RecordedAction::Notify, RecordedAction::LargeType>;

class RecordingEnvironment : public WorkflowEnvironment {
 public:
  explicit RecordingEnvironment(std::string clipboard = "", std::string selection = "")
      : clipboard_(std::move(clipboard)), selection_(std::move(selection)) {}

  void openURL(const std::string& url) override;
  void openFile(const std::string& path, const std::optional<std::string>& appBundleID) override;
  void revealInFinder(const std::string& path) override;
  void copy(const std::string& text, bool paste) override;
  void notify(const std::string& title, const std::string& body) override;
  void showLargeType(const std::string& text) override;
  // Needs no lock, because the text is const from construction on. A recorded copy() does not
  // change it.
  std::string clipboardText() override { return clipboard_; }
  std::string selectedText() override { return selection_; }

  // A copy of what was recorded so far, in call order.
  std::vector<EnvironmentAction> actions() const;

 private:
  // Takes lock_ itself, and std::mutex is not recursive, so a caller must not already hold it.
  void record(EnvironmentAction action);

  const std::string clipboard_;
  const std::string selection_;
  // Guards actions_; mutable so that the const actions() can lock it.
  mutable std::mutex lock_;
  std::vector<EnvironmentAction> actions_;
};

}  // namespace vesk
