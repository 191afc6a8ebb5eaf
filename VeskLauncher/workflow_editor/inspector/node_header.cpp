/*
 * Builds the inspector's heading from a node kind: a painted tile on the left, title over category
 * on the right. The kind is read once, in the constructors, and nothing here updates it
 * afterwards, so a different kind needs a new header.
 */
#include "workflow_editor/inspector/node_header.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit_paint.hpp"
#include "ui/kit_sizes.hpp"
#include "ui/token_label.hpp"
#include "workflow_editor/inspector/kind_rows.hpp"
#include "workflow_editor/palette/category_color.hpp"

namespace vesk {
namespace {

// Paints the symbol over a rounded square. The symbol name and colour are copied out of the kind,
// so painting does not need it again; the icons are kept by reference and have to outlive the
// tile.
class KindTile final : public QWidget {
 public:
  KindTile(const NodeKind& kind, SymbolIcons& symbols, QWidget* parent)
      : QWidget(parent), symbols_(symbols), symbol_(kind.symbolName()), colour_(categoryColor(kind.category())) {
    setFixedSize(30, 30);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, rect(), 8, colour_);
    paintSymbolCentred(painter, symbols_, symbol_, 15, rect(), Qt::white);
  }

 private:
  SymbolIcons& symbols_;
  std::string symbol_;
  QColor colour_;
};

}  // namespace

NodeHeader::NodeHeader(const NodeKind& kind, SymbolIcons& symbols, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing::loose);
  row->addWidget(new KindTile(kind, symbols, this));
  auto* names = new QVBoxLayout;
  names->setSpacing(spacing::none);
  // Passing the size along means the title's characters need not end in a null.
  title_ =
      new TokenLabel(QString::fromUtf8(kind.title().data(), static_cast<qsizetype>(kind.title().size())),
                     &SettingsTokens::fg, kitFont(textSize::heading, QFont::DemiBold), TokenLabel::Lines::one, this);
  category_ = new TokenLabel(QString::fromStdString(categoryLabel(kind.category())), &SettingsTokens::fg2,
                             kitFont(textSize::footnote), TokenLabel::Lines::one, this);
  names->addWidget(title_);
  names->addWidget(category_);
  row->addLayout(names, 1);
}

}  // namespace vesk
