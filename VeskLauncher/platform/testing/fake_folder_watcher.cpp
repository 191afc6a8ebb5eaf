/*
 * Keeps a list of live watches that each watch joins when built and leaves when destroyed, so
 * change() needs no other bookkeeping.
 */
#include "platform/testing/fake_folder_watcher.hpp"

#include <algorithm>

namespace vesk::testing {

struct FakeFolderWatcher::Watch final : FolderWatch {
  Watch(FakeFolderWatcher& owner, std::function<void()> onChange) : owner(owner), onChange(std::move(onChange)) {
    owner.watches_.push_back(this);
  }
  // Reaches into the owner, so the watcher must outlive its watches.
  ~Watch() override { std::erase(owner.watches_, this); }
  FakeFolderWatcher& owner;
  std::function<void()> onChange;
};

std::unique_ptr<FolderWatch> FakeFolderWatcher::watch(const std::filesystem::path&, std::function<void()> onChange) {
  if (refuses) return nullptr;
  return std::make_unique<Watch>(*this, std::move(onChange));
}

void FakeFolderWatcher::change() {
  // Looping over a copy lets a callback add a watch without upsetting the loop.
  auto current = watches_;
  for (Watch* watch : current) watch->onChange();
}

}  // namespace vesk::testing
