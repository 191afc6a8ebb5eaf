#pragma once
// The status item of the Snippets pane's header: a 12-point symbol and text saying whether
// expansion runs, orange while the session does not let it. A label that ignores the
// pointer. Main thread only; the symbols outlive it.
#include <QWidget>

#include "settings/panes/snippets/expansion_status.hpp"

namespace vesk {

class SymbolIcons;

class ExpansionStatusItem final : public QWidget {
 public:
  explicit ExpansionStatusItem(SymbolIcons& symbols, QWidget* parent = nullptr);

  void setStatus(const ExpansionStatus& status);
  const ExpansionStatus& status() const { return status_; }
  QString text() const { return QString::fromStdString(status_.text); }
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
