#pragma once
// The handler of each result kind, defined in the kind's own file; kindHandler() is the
// table that picks among them. Handlers hold no state; main thread only.
#include "launcher/kinds/kind_handler.hpp"

namespace vesk::launcher {

const KindHandler& applicationKind();
const KindHandler& systemSettingKind();
const KindHandler& folderKind();
const KindHandler& fileKind();
const KindHandler& calculatorKind();
const KindHandler& webSearchKind();
const KindHandler& systemCommandKind();
const KindHandler& workflowKind();
const KindHandler& snippetKind();
const KindHandler& clipboardKind();
const KindHandler& actionKind();

}  // namespace vesk::launcher
