#pragma once
// "Reset Learning…": asks first, and on "Reset" forgets every learned pick and writes the
// empty knowledge file before it returns, rather than at the model's next periodic save.
// Main thread only (the question is modal).
#include "foundation/json_file_store.hpp"
#include "platform/confirmer.hpp"
#include "search/knowledge_base.hpp"

namespace vesk {

Question resetLearningQuestion();

// True when the user chose "Reset" and the knowledge base was emptied. A failed write is
// kept as the store's last error, as every save of the store does.
bool resetLearning(Confirmer& confirmer, KnowledgeBase& knowledge, JSONFileStore<KnowledgeBase::Snapshot>& store);

}  // namespace vesk
