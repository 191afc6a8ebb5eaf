#pragma once
// The Snippets pane's editor of one collection: its name, whether it is on, the keyword
// prefix and suffix, and the applications where its snippets never expand. Every keystroke
// is written at once to the collection with this editor's id; refresh() shows the model
// again without disturbing the field being typed in. Main thread only; the model and the
// services outlive it.
#include <string>

#include <QWidget>

#include "model/app_model.hpp"
#include "settings/lists/app_list_rows.hpp"

namespace vesk {

class PlainTextField;
class SwitchRow;
class TokenLabel;

class CollectionEditor final : public QWidget {
 public:
  CollectionEditor(AppModel& model, std::string collectionID, AppListServices apps, QWidget* parent = nullptr);

  const std::string& collectionID() const { return id_; }
  void refresh();

  TokenLabel* heading() const { return heading_; }
  PlainTextField* nameField() const { return name_; }
  SwitchRow* enabledRow() const { return enabled_; }
  PlainTextField* prefixField() const { return prefix_; }
  PlainTextField* suffixField() const { return suffix_; }
  AppListRows* excludedApps() const { return excluded_; }

 private:
  AppModel& model_;
  std::string id_;
  TokenLabel* heading_ = nullptr;
  PlainTextField* name_ = nullptr;
  SwitchRow* enabled_ = nullptr;
  PlainTextField* prefix_ = nullptr;
  PlainTextField* suffix_ = nullptr;
  AppListRows* excluded_ = nullptr;
};

}  // namespace vesk
