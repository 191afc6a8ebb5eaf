/*
 * Confirms, empties the knowledge base and saves the result at once. The order is fixed: the
 * snapshot has to be taken after the reset, or the old picks would be written back.
 */
#include "settings/panes/general/learning_reset.hpp"

namespace vesk {

Question resetLearningQuestion() {
  return Question{"Reset everything Vesk Launcher has learned?",
                  "Results will go back to being ranked by how well they match.",
                  Question::Style::warning,
                  {"Reset", "Cancel"},
                  std::nullopt};
}

bool resetLearning(Confirmer& confirmer, KnowledgeBase& knowledge, JSONFileStore<KnowledgeBase::Snapshot>& store) {
  if (confirmer.ask(resetLearningQuestion()) != 0) return false;
  knowledge.reset();
  // Without unsaved changes after the reset no file is written. Otherwise markSaved clears the
  // flag, so the periodic save does not repeat the work.
  if (knowledge.isDirty()) {
    store.save(knowledge.snapshot());
    knowledge.markSaved();
  }
  return true;
}

}  // namespace vesk
