// The detail pane: the selected row's description at once, and for a file a thumbnail when
// one can be had (never for an application bundle).
#include <sys/stat.h>

#include "launcher/controller/launcher_controller.hpp"
#include "launcher/views/launcher_panel.hpp"

namespace vesk {

namespace {

constexpr QSize kThumbnailPoints{300, 220};

}  // namespace

void LauncherController::updateDetail() {
  if (actionTarget_) return;
  auto row = selectedRow();
  if (!row) {
    chrome_->setDetail(std::nullopt);
    return;
  }
  DetailContent detail = describer_.detail(row->result.item, row->iconDirectory);
  const std::string id = detail.id;
  chrome_->setDetail(std::move(detail));
  const SearchItem& item = row->result.item;
  if (item.kind != ItemKind::file || !item.path || item.path->ends_with(".app")) return;
  struct stat info {};
  if (::stat(item.path->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
  requestThumbnail(*item.path, id);
}

void LauncherController::requestThumbnail(const std::string& path, const std::string& id) {
  const double scale = panel_->devicePixelRatioF();
  const QSize pixels(static_cast<int>(kThumbnailPoints.width() * scale), static_cast<int>(kThumbnailPoints.height() * scale));
  std::weak_ptr<LauncherController*> weak = self_;
  thumbnails_.request(path, pixels, [weak, id, scale](QImage image) {
    auto self = weak.lock();
    if (!self) return;
    image.setDevicePixelRatio(scale);
    (*self)->applyThumbnail(id, image);
  });
}

}  // namespace vesk
