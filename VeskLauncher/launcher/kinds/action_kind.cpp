// Rows that only inform (the "info:" rows a search answers with when it has nothing else to
// show): nothing performs them.
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace {

class ActionHandler final : public KindHandler {
 public:
  std::string defaultSymbol() const override { return "bolt"; }

  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>&,
                       const ItemDescriber&) const override {
    return basicDetail(item, "info.circle");
  }

  void activate(const Row&, int, KindContext&) const override {}
};

}  // namespace

const KindHandler& actionKind() {
  static const ActionHandler handler;
  return handler;
}

}  // namespace vesk::launcher
