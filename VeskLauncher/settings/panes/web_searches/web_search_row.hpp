#pragma once
// One web search of the Web Searches card: its switch, keyword pill, name, address and
// fallback mark. Each control writes its field through `edit` at every change; the row is
// then shown the stored entry again in place, so focus, cursor and input method survive
// typing. While the pointer is over the row a remove button named "Delete " + the name
// shows at its right end; its context menu and its accessibility action "Delete" do the
// same. Main thread only; the row never outlives its pane.
#include <functional>
#include <string>

#include <QWidget>

#include "search/web_search.hpp"

class QAction;

namespace vesk {

class FallbackToggle;
class KeywordPill;
class PlainTextField;
class RemoveButton;
class SymbolIcons;
class VeskSwitch;

struct WebSearchRowActions {
  // Applies a change to the stored entry (the first with this row's id; none once it is gone).
  std::function<void(const std::function<void(WebSearch&)>&)> edit;
  // Removes every entry with this row's id.
  std::function<void()> remove;
};

class WebSearchRow final : public QWidget {
 public:
  WebSearchRow(const WebSearch& entry, SymbolIcons& symbols, WebSearchRowActions actions, QWidget* parent = nullptr);

  // Shows `entry`, changing only what differs from what is shown.
  void display(const WebSearch& entry);
  void deleteEntry();

  const WebSearch& shown() const { return shown_; }
  VeskSwitch* enableSwitch() const { return enable_; }
  KeywordPill* keywordPill() const { return keyword_; }
  PlainTextField* keywordField() const;
  PlainTextField* nameField() const { return name_; }
  PlainTextField* urlField() const { return url_; }
  FallbackToggle* fallbackToggle() const { return fallback_; }
  RemoveButton* removeButton() const { return remove_; }
  QAction* deleteAction() const { return delete_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A cell of a fixed width holding `content` at `alignment`, `rightPad` points from its end.
  void addCell(QWidget* content, int width, Qt::Alignment alignment, int rightPad = 0);

  WebSearch shown_;
  WebSearchRowActions actions_;
  VeskSwitch* enable_ = nullptr;
  KeywordPill* keyword_ = nullptr;
  PlainTextField* name_ = nullptr;
  PlainTextField* url_ = nullptr;
  FallbackToggle* fallback_ = nullptr;
  RemoveButton* remove_ = nullptr;
  QAction* delete_ = nullptr;
};

}  // namespace vesk
