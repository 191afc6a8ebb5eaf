#pragma once
// The status item of the Snippets pane's header: a 12-point symbol and text saying whether
// expansion runs. While the permission is missing it is an orange button (clicked() asks
// for it); otherwise a label that ignores the pointer. Main thread only; the symbols outlive it.
#include <QAbstractButton>

#include "settings/panes/snippets/expansion_status.hpp"

namespace vesk {

class SymbolIcons;

class ExpansionStatusItem final : public QAbstractButton {
 public:
  explicit ExpansionStatusItem(SymbolIcons& symbols, QWidget* parent = nullptr);

  void setStatus(const ExpansionStatus& status);
  const ExpansionStatus& status() const { return status_; }
  QColor shownColour() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolIcons& symbols_;
  ExpansionStatus status_{ExpansionStatus::Kind::off, "", ""};
};

}  // namespace vesk
