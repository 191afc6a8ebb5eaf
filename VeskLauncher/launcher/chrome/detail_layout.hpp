#pragma once
// Where the detail pane's parts go: the hero box takes what the title block and the
// metadata table leave, both of which keep their natural heights. Main thread only (fonts).
#include <optional>
#include <vector>

#include <QFont>
#include <QRectF>

#include "launcher/chrome/detail_content.hpp"
#include "ui/theme/launcher_style.hpp"

namespace vesk {

struct DetailFonts {
  QFont title;     // 19 semibold
  QFont subtitle;  // 12.5
  QFont metadata;  // 12.5
  explicit DetailFonts(const LauncherStyle& style);
};

struct DetailLayout {
  QRectF hero;
  QRectF title;
  std::optional<QRectF> subtitle;
  struct MetadataRow {
    QRectF key;
    QRectF value;
  };
  std::vector<MetadataRow> metadata;
};

DetailLayout layoutDetail(const DetailContent& detail, const DetailFonts& fonts, const QSizeF& size);

}  // namespace vesk
