#pragma once
// The Snippets pane in a test: the panes' in-memory services, a key tap that is installed or
// not as the test says (telling the pane when it changes), and a temporary folder of its own
// for imports.
#include <QApplication>

#include "app/settings/pane_fixture.hpp"
#include "platform/change_observers.hpp"
#include "settings/panes/snippets/snippets_pane.hpp"
#include "support/temp_folder.hpp"

namespace vesk::testing {

class SnippetsPaneTest : public PaneTest {
 protected:
  SnippetsPaneTest() {
    permission_.trusted = true;
    model().accessibilityTrusted.set(true);
    model().snippetCollections.set({});
  }

  SnippetsPaneServices snippetsServices(SymbolIcons& symbols, const IconTheme& icons) {
    ExpansionTap tap{[this] { return tapInstalled_; },
                     [this](std::function<void()> observer) { return tapObservers_.add(std::move(observer)); }};
    return SnippetsPaneServices{model(),          tap, permission_, confirmer_, {catalog_, icons, symbols, picker_},
                                temporary_.path()};
  }
  std::unique_ptr<SnippetsPane> show(QSize size = {1120, 740}) {
    return showPane<SnippetsPane>(snippetsServices(symbols_, icons_), size);
  }
  void setTap(bool installed) {
    tapInstalled_ = installed;
    tapObservers_.notify();
  }

  static SnippetCollection collection(const std::string& id, const std::string& name,
                                      std::vector<Snippet> snippets = {}, const std::string& prefix = ";") {
    SnippetCollection c;
    c.id = id;
    c.name = name;
    c.prefix = prefix;
    c.snippets = std::move(snippets);
    return c;
  }
  static Snippet snippet(const std::string& id, const std::string& keyword, const std::string& content,
                         const std::string& name = "") {
    Snippet s;
    s.id = id;
    s.name = name.empty() ? keyword : name;
    s.keyword = keyword;
    s.content = content;
    return s;
  }
  const SnippetCollection& stored(std::size_t index) { return model().snippetCollections->at(index); }

  bool tapInstalled_ = false;
  ChangeObservers tapObservers_;
  TempFolder temporary_;
};

}  // namespace vesk::testing
