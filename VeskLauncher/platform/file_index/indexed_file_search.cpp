/*
 * Parses the request's text and returns either the parser's error or a new query, not yet started,
 * over the shared index; the request moves into it once parsing is done.
 */
#include "platform/file_index/indexed_file_search.hpp"

#include "platform/file_index/indexed_file_query.hpp"
#include "platform/file_index/metadata_query_parser.hpp"

namespace vesk::fileindex {

std::variant<std::unique_ptr<FileMetadataQuery>, FileQueryError> IndexedFileSearch::makeQuery(
    FileQueryRequest request) {
  auto parsed = parseMetadataQuery(request.queryText);
  if (auto* error = std::get_if<FileQueryError>(&parsed)) return std::move(*error);
  return std::make_unique<IndexedFileQuery>(index_, std::get<MetadataPredicate>(std::move(parsed)), std::move(request));
}

}  // namespace vesk::fileindex
