#pragma once
// The Snippets pane's editor of one snippet: the review banner while an agent's snippet
// awaits approval, name and keyword (between the collection's prefix and suffix), the text
// with its placeholder chips, a live preview, and the switches of the snippet and of all
// snippets. Every edit is written at once to the snippet with this editor's ids; refresh()
// shows the model again without disturbing the field being typed in. Main thread only; the
// model and symbols outlive it.
#include <string>
#include <vector>

#include <QScrollArea>

#include "model/app_model.hpp"

namespace vesk {

class AgentReviewBanner;
class PlainTextField;
class SelectableLabel;
class SnippetTextEdit;
class SwitchRow;
class SymbolIcons;
class TokenChip;
class TokenLabel;

class SnippetEditor final : public QScrollArea {
 public:
  SnippetEditor(AppModel& model, std::string collectionID, std::string snippetID, SymbolIcons& symbols,
                QWidget* parent = nullptr);

  const std::string& collectionID() const { return collectionID_; }
  const std::string& snippetID() const { return snippetID_; }
  void refresh();

  AgentReviewBanner* banner() const { return banner_; }
  PlainTextField* nameField() const { return name_; }
  PlainTextField* keywordField() const { return keyword_; }
  TokenLabel* suffixText() const { return suffix_; }
  SnippetTextEdit* textEdit() const { return text_; }
  const std::vector<TokenChip*>& chips() const { return chips_; }
  QWidget* chipRow() const { return chipRow_; }
  // The heading as read: "Preview", or "Preview · what ;sig expands to".
  QString headingText() const;
  SelectableLabel* preview() const { return preview_; }
  SwitchRow* enabledRow() const { return enabled_; }
  SwitchRow* autoExpandRow() const { return autoExpands_; }
  SwitchRow* wordBoundaryRow() const { return wordBoundary_; }

 private:
  QWidget* makeNameAndKeyword();
  QWidget* makeText();
  QWidget* makePreview();
  QWidget* makeOptions();
  void approve();

  AppModel& model_;
  std::string collectionID_;
  std::string snippetID_;
  SymbolIcons& symbols_;
  AgentReviewBanner* banner_ = nullptr;
  PlainTextField* name_ = nullptr;
  PlainTextField* keyword_ = nullptr;
  TokenLabel* prefix_ = nullptr;
  TokenLabel* suffix_ = nullptr;
  SnippetTextEdit* text_ = nullptr;
  QWidget* chipRow_ = nullptr;
  std::vector<TokenChip*> chips_;
  TokenLabel* headingLead_ = nullptr;
  TokenLabel* headingTrigger_ = nullptr;
  TokenLabel* headingTail_ = nullptr;
  SelectableLabel* preview_ = nullptr;
  SwitchRow* enabled_ = nullptr;
  SwitchRow* autoExpands_ = nullptr;
  SwitchRow* wordBoundary_ = nullptr;
  SwitchRow* restoreClipboard_ = nullptr;
};

}  // namespace vesk
