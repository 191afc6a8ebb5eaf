/*
 * Asks through the Confirmer and acts on the answer. Since the model can change while a question
 * is open, the deletion carries only an id across the wait and then works on a fresh copy of the
 * list.
 */
#include "settings/panes/snippets/collection_questions.hpp"

namespace vesk {

void confirmCollectionDeletion(Confirmer& confirmer, AppModel& model, SnippetsPaneState& state) {
  const auto index = selectedCollectionIndex(model.snippetCollections.get(), state.collectionID);
  if (!index) return;
  const SnippetCollection& asked = model.snippetCollections.get()[*index];
  // Copied before asking, because `asked` refers to the list as it was then.
  const std::string askedID = asked.id;
  Question question;
  question.message = deleteQuestion(asked);
  question.buttons = {"Delete", "Cancel"};
  question.destructiveButton = 0;
  // The answer is a button's index: 0 is "Delete", and any other value leaves the list alone.
  if (confirmer.ask(question) != 0) return;
  // The question ran its own event loop: the list may have been replaced meanwhile.
  auto collections = model.snippetCollections.get();
  if (deleteCollection(state, collections, askedID)) model.snippetCollections.set(std::move(collections));
}

void presentImportFailure(Confirmer& confirmer, SnippetsPaneState& state) {
  if (!state.importError) return;
  Question question;
  question.message = "Import failed";
  question.informative = *state.importError;
  question.buttons = {"OK"};
  confirmer.ask(question);
  // Cleared after the alert, so that a second call returns at once and does not show the same
  // failure again.
  state.importError.reset();
}

}  // namespace vesk
