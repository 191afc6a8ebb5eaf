#pragma once
// Three-way merge of two edits of one list of records that carry an `id`: `base` is the
// list both sides started from, `ours` and `theirs` what each side made of it. A record
// changed on one side takes that side; changed on both keeps ours; added on either side
// stays; deleted on one side and unchanged on the other goes; deleted on one side and
// changed on the other stays. The result keeps our order, then theirs for what only they
// have. Pure; any thread.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vesk {

// How one record is merged when both sides changed it; the default keeps ours.
template <class T>
using RecordMerge = std::function<T(const T& base, const T& ours, const T& theirs)>;

template <class T>
std::vector<T> mergeById(const std::vector<T>& base, const std::vector<T>& ours, const std::vector<T>& theirs,
                         const RecordMerge<T>& mergeBoth = {}) {
  auto index = [](const std::vector<T>& list) {
    std::unordered_map<std::string, const T*> byId;
    for (const T& record : list) byId.try_emplace(record.id, &record);  // the first of an id counts
    return byId;
  };
  auto baseById = index(base);
  auto oursById = index(ours);
  auto theirsById = index(theirs);
  auto find = [](const auto& byId, const std::string& id) -> const T* {
    auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
  };

  // The merged form of a record one side or both still have; nothing when it goes.
  auto merged = [&](const std::string& id) -> std::optional<T> {
    const T* was = find(baseById, id);
    const T* mine = find(oursById, id);
    const T* their = find(theirsById, id);
    if (!was) return mine ? *mine : *their;  // added: stays
    if (!mine) {
      if (!their || *their == *was) return std::nullopt;  // deleted and unchanged: goes
      return *their;                                      // deleted by us, changed by them
    }
    if (!their) {
      if (*mine == *was) return std::nullopt;
      return *mine;
    }
    bool weChanged = !(*mine == *was);
    bool theyChanged = !(*their == *was);
    if (weChanged && theyChanged && mergeBoth) return mergeBoth(*was, *mine, *their);
    return theyChanged && !weChanged ? *their : *mine;
  };

  std::vector<T> result;
  std::unordered_map<std::string, bool> placed;
  for (const auto* list : {&ours, &theirs}) {
    for (const T& record : *list) {
      if (!placed.try_emplace(record.id, true).second) continue;
      if (auto value = merged(record.id)) result.push_back(std::move(*value));
    }
  }
  return result;
}

}  // namespace vesk
