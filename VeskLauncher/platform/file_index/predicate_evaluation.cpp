/*
 * Walks the predicate tree: evaluate hands a leaf to compare and a group to combine, which calls
 * evaluate again for each operand it reaches. Missing text yields unknown, which rises through the
 * groups unless another operand decides, so the same call serves before and after contents are at
 * hand.
 */
#include "platform/file_index/predicate_evaluation.hpp"

namespace vesk::fileindex {

namespace {

Truth truth(bool value) { return value ? Truth::yes : Truth::no; }

bool matchesName(const MetadataPattern& pattern, const FileFacts& file) {
  // The stored folded name fits just this mode; for other modes the name is folded anew on each
  // call.
  if (pattern.mode == kIndexFold) return matchesPattern(pattern, file.foldedName);
  const FoldedText folded = foldText(file.name, pattern.mode);
  return matchesPattern(pattern, FoldedView{folded.text, folded.wordStarts, 0});
}

Truth compare(const MetadataComparison& comparison, const FileFacts& file) {
  bool holds = false;
  switch (comparison.attribute) {
    case MetadataAttribute::displayName: holds = matchesName(comparison.pattern, file); break;
    case MetadataAttribute::textContent:
      // Returns before the negation below, so a negated contents comparison stays unknown as well.
      if (!file.text) return Truth::unknown;
      holds = matchesPattern(comparison.pattern, file.text->folded(comparison.pattern.mode));
      break;
    case MetadataAttribute::contentTypeTree: holds = (file.tree & comparison.types) != 0; break;
    case MetadataAttribute::contentType: holds = (file.primary & comparison.types) != 0; break;
  }
  return truth(holds != comparison.negated);
}

// "and" stops at the first no, "or" at the first yes; an unknown operand leaves the answer open.
Truth combine(const std::vector<MetadataPredicate>& operands, Truth decisive, const FileFacts& file) {
  Truth result = decisive == Truth::no ? Truth::yes : Truth::no;
  for (const MetadataPredicate& operand : operands) {
    const Truth t = evaluate(operand, file);
    if (t == decisive) return decisive;
    // Keeps going, since a later operand may still decide: unknown and no gives no, unknown and
    // yes stays unknown.
    if (t == Truth::unknown) result = Truth::unknown;
  }
  return result;
}

}  // namespace

Truth evaluate(const MetadataPredicate& predicate, const FileFacts& file) {
  switch (predicate.kind) {
    case MetadataPredicate::Kind::comparison: return compare(predicate.comparison, file);
    case MetadataPredicate::Kind::all: return combine(predicate.operands, Truth::no, file);
    case MetadataPredicate::Kind::any: return combine(predicate.operands, Truth::yes, file);
  }
  return Truth::no;
}

}  // namespace vesk::fileindex
