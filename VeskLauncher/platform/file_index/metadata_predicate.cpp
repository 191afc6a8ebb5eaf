/*
 * Walks a query tree to tell whether any comparison needs file contents, stopping at the first
 * that does.
 */
#include "platform/file_index/metadata_predicate.hpp"

namespace vesk::fileindex {

bool MetadataPredicate::readsContents() const {
  if (kind == Kind::comparison) return comparison.attribute == MetadataAttribute::textContent;
  for (const MetadataPredicate& operand : operands)
    if (operand.readsContents()) return true;
  return false;
}

}  // namespace vesk::fileindex
