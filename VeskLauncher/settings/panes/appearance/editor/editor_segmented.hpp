#pragma once
// A SegmentedBar bound to a value: a segment is shown selected exactly when the bound value
// equals its option's value (so two equal options both show selected, and a value that
// matches none shows none); pressing a segment writes its value, even when already chosen.
// Main thread only.
#include <vector>

#include "settings/panes/appearance/editor/segmented_bar.hpp"
#include "ui/binding.hpp"

namespace vesk {

template <class Value>
class EditorSegmented final : public SegmentedBar {
 public:
  struct Option {
    Value value;
    QString label;
  };

  EditorSegmented(std::vector<Option> options, Binding<Value> selection, Look look, QWidget* parent = nullptr)
      : SegmentedBar(labelsOf(options), look, parent), options_(std::move(options)), selection_(std::move(selection)) {
    setSelectionCallbacks(
        [this](int index) { return selection_.get() == options_[static_cast<std::size_t>(index)].value; },
        [this](int index) { selection_.set(options_[static_cast<std::size_t>(index)].value); });
  }

 private:
  static QStringList labelsOf(const std::vector<Option>& options) {
    QStringList labels;
    for (const Option& option : options) labels << option.label;
    return labels;
  }

  std::vector<Option> options_;
  Binding<Value> selection_;
};

}  // namespace vesk
