#include "foundation/json_read.hpp"

#include <vector>

namespace vesk {
namespace {

// Builds the document as nlohmann's own reader does, but stops at the first array or object
// that would lie deeper than kMaxJsonDepth, before anything is built below it. Copying,
// writing and comparing a value recurse once per level, so an unbounded document could
// exhaust the stack of whoever walks it later.
class BoundedBuilder : public nlohmann::json_sax<json> {
 public:
  BoundedBuilder(json& root, const RecordTaking* taking) : root_(root), taking_(taking) {}

  bool tooDeep() const { return tooDeep_; }

  bool null() override { return add(nullptr); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return add(value); }
  bool number_unsigned(number_unsigned_t value) override { return add(value); }
  bool number_float(number_float_t value, const string_t&) override { return add(value); }
  // The reader refills its buffer for every text, so a long text is taken over, not copied.
  bool string(string_t& value) override { return add(std::move(value)); }
  bool binary(binary_t&) override { return false; }  // JSON text has no binary values

  bool start_object(std::size_t) override { return open(json::value_t::object); }
  bool key(string_t& name) override {
    Level& level = open_.back();
    member_ = &(*level.value)[name];
    if (taking_) level.key = name;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::value_t::array); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // An array or object being filled.
  struct Level {
    json* value;
    std::string key;           // of an object: the member being filled
    std::size_t elements = 0;  // of an array: how many it has had, taken ones included
  };

  template <class Value>
  json* place(Value&& value) {
    if (open_.empty()) {
      root_ = json(std::forward<Value>(value));
      return &root_;
    }
    Level& parent = open_.back();
    if (parent.value->is_array()) {
      ++parent.elements;
      parent.value->emplace_back(std::forward<Value>(value));
      return &parent.value->back();
    }
    *member_ = json(std::forward<Value>(value));
    return member_;
  }

  template <class Value>
  bool add(Value&& value) {
    place(std::forward<Value>(value));
    return true;
  }

  bool open(json::value_t type) {
    if (open_.size() >= kMaxJsonDepth) {
      tooDeep_ = true;
      return false;
    }
    open_.push_back(Level{place(type)});
    return true;
  }

  bool close() {
    open_.pop_back();
    if (taking_ && isRecord()) take();
    return true;
  }

  // Whether the array or object just closed is a record: an element of an array that lies
  // where the path leads.
  bool isRecord() const {
    const auto& path = taking_->path;
    if (open_.size() != path.size() + 1 || !open_.back().value->is_array()) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const json& holder = *open_[i].value;
      if (path[i].empty() ? !holder.is_array() : !holder.is_object() || open_[i].key != path[i]) return false;
    }
    return true;
  }

  void take() {
    std::vector<std::size_t> positions;
    for (const Level& level : open_) {
      if (level.value->is_array()) positions.push_back(level.elements - 1);
    }
    auto& holder = open_.back().value->get_ref<json::array_t&>();
    json record = std::move(holder.back());
    holder.pop_back();
    taking_->take(positions, std::move(record));
  }

  json& root_;
  const RecordTaking* taking_;
  std::vector<Level> open_;  // outermost first
  json* member_ = nullptr;   // where the value after the last key goes
  bool tooDeep_ = false;
};

json parseWith(std::string_view bytes, const RecordTaking* taking) {
  json document;
  BoundedBuilder builder(document, taking);
  if (!json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
    if (builder.tooDeep())
      throw DecodeError("The text nests arrays and objects more than " + std::to_string(kMaxJsonDepth) +
                        " levels deep.");
    throw DecodeError("The text is not valid JSON.");
  }
  return document;
}

}  // namespace

json parseJson(std::string_view bytes) { return parseWith(bytes, nullptr); }

json parseJson(std::string_view bytes, const RecordTaking& taking) { return parseWith(bytes, &taking); }

}  // namespace vesk
