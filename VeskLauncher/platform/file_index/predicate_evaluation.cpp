#include "platform/file_index/predicate_evaluation.hpp"

namespace vesk::fileindex {

namespace {

Truth truth(bool value) { return value ? Truth::yes : Truth::no; }

bool matchesName(const MetadataPattern& pattern, const FileFacts& file) {
  if (pattern.mode == kIndexFold) return matchesPattern(pattern, file.foldedName);
  const FoldedText folded = foldText(file.name, pattern.mode);
  return matchesPattern(pattern, FoldedView{folded.text, folded.wordStarts, 0});
}

Truth compare(const MetadataComparison& comparison, const FileFacts& file) {
  bool holds = false;
  switch (comparison.attribute) {
    case MetadataAttribute::displayName: holds = matchesName(comparison.pattern, file); break;
    case MetadataAttribute::textContent:
      if (!file.text) return Truth::unknown;
      holds = matchesPattern(comparison.pattern, file.text->folded(comparison.pattern.mode));
      break;
    case MetadataAttribute::contentTypeTree: holds = (file.tree & comparison.types) != 0; break;
    case MetadataAttribute::contentType: holds = (file.primary & comparison.types) != 0; break;
  }
  return truth(holds != comparison.negated);
}

}  // namespace

Truth evaluate(const MetadataPredicate& predicate, const FileFacts& file) {
  switch (predicate.kind) {
    case MetadataPredicate::Kind::comparison: return compare(predicate.comparison, file);
    case MetadataPredicate::Kind::all: {
      Truth result = Truth::yes;
      for (const MetadataPredicate& operand : predicate.operands) {
        const Truth t = evaluate(operand, file);
        if (t == Truth::no) return Truth::no;
        if (t == Truth::unknown) result = Truth::unknown;
      }
      return result;
    }
    case MetadataPredicate::Kind::any: {
      Truth result = Truth::no;
      for (const MetadataPredicate& operand : predicate.operands) {
        const Truth t = evaluate(operand, file);
        if (t == Truth::yes) return Truth::yes;
        if (t == Truth::unknown) result = Truth::unknown;
      }
      return result;
    }
  }
  return Truth::no;
}

}  // namespace vesk::fileindex
