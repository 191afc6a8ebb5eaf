#pragma once
// A record's JSON form from one list of its fields. The record's file holds
//   constexpr auto eachField = [](auto& record, auto&& visit) { visit("key", record.field); ... };
// in the order of its fields, and its to_json and from_json both walk that list through
// writeFields and readFields, so no key is written and forgotten on reading. Plain functions;
// any thread.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/json_read.hpp"

namespace vesk {

// Whether reading keeps a field's value when its key is missing or null (lenient) or fails.
enum class FieldPresence { lenient, required };

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace detail

// Puts each field into one object under its key; an absent optional field is left out.
class FieldWriter {
 public:
  template <class T>
  void operator()(const char* key, const T& field, FieldPresence = FieldPresence::lenient) {
    if constexpr (detail::IsOptional<T>::value) {
      if (field) object_[key] = *field;
    } else {
      object_[key] = field;
    }
  }

  json take() && { return std::move(object_); }

 private:
  json object_ = json::object();
};

// Reads each field from one object with readLenient or readRequired (their list forms for a
// list, element by element), so a value of the wrong type is a DecodeError naming its key.
class FieldReader {
 public:
  explicit FieldReader(const json& object) : object_(object) {}

  template <class T>
  void operator()(const char* key, T& field, FieldPresence presence = FieldPresence::lenient) const {
    if constexpr (detail::IsVector<T>::value) {
      if (presence == FieldPresence::required) {
        field = readRequiredList<typename T::value_type>(object_, key);
      } else {
        readLenientList(object_, key, field);
      }
    } else {
      if (presence == FieldPresence::required) {
        field = readRequired<T>(object_, key);
      } else {
        readLenient(object_, key, field);
      }
    }
  }

 private:
  const json& object_;
};

// The object that holds every field of `record` under its key. The object is built aside, so
// a field whose conversion throws leaves nothing half written.
template <class Record, class EachField>
json writeFields(const Record& record, EachField eachField) {
  FieldWriter writer;
  eachField(record, writer);
  return std::move(writer).take();
}

// A record read from `object` over its defaults, in the order of its fields: the first wrong
// field is the one a DecodeError names. `what` names the record in the error for a value that
// is not an object ("the clipboard settings").
template <class Record, class EachField>
Record readFields(const json& object, const std::string& what, EachField eachField) {
  requireObject(object, what);
  Record read;
  eachField(read, FieldReader(object));
  return read;
}

}  // namespace vesk
