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
  explicit BoundedBuilder(json& root) : root_(root) {}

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
    member_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::value_t::array); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  template <class Value>
  json* place(Value&& value) {
    if (open_.empty()) {
      root_ = json(std::forward<Value>(value));
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.emplace_back(std::forward<Value>(value));
      return &parent.back();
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
    open_.push_back(place(type));
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> open_;  // the arrays and objects being filled, outermost first
  json* member_ = nullptr;   // where the value after the last key goes
  bool tooDeep_ = false;
};

}  // namespace

json parseJson(std::string_view bytes) {
  json document;
  BoundedBuilder builder(document);
  if (!json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
    if (builder.tooDeep())
      throw DecodeError("The text nests arrays and objects more than " + std::to_string(kMaxJsonDepth) +
                        " levels deep.");
    throw DecodeError("The text is not valid JSON.");
  }
  return document;
}

}  // namespace vesk
