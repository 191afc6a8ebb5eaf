/*
 * Reads and writes a node kind's fields by KindField, without the caller knowing which case the
 * variant holds. One visitor finds text fields and returns a pointer; the other finds enumeration
 * fields and hands them to a callable. Choices travel as positions in EnumTable, so titles, reads
 * and writes share one order.
 */
#include "workflow_editor/inspector/kind_fields.hpp"

#include <type_traits>

namespace vesk {
namespace {

// Constness of the kind carries over to the returned pointer, so one body serves both textField
// overloads. The pointer leads into the kind itself and must not be used after the kind takes
// another case.
template <class Kind>
auto* textOf(Kind& kind, KindField field) {
  using Text = std::conditional_t<std::is_const_v<Kind>, const std::string, std::string>;
  return std::visit(
      [field](auto& fields) -> Text* {
        using F = std::remove_cvref_t<decltype(fields)>;
        switch (field) {
          case KindField::keyword:
            // A case without the member drops this return at compile time and ends at the nullptr
            // below; the other fields work alike.
            if constexpr (requires { fields.keyword; }) return &fields.keyword;
            break;
          case KindField::title:
            if constexpr (requires { fields.title; }) return &fields.title;
            break;
          case KindField::subtitle:
            if constexpr (requires { fields.subtitle; }) return &fields.subtitle;
            break;
          case KindField::script:
            if constexpr (requires { fields.script; }) return &fields.script;
            break;
          case KindField::url:
            if constexpr (requires { fields.url; }) return &fields.url;
            break;
          case KindField::path:
            if constexpr (requires { fields.path; }) return &fields.path;
            break;
          case KindField::appBundleID:
            if constexpr (requires { fields.appBundleID; }) return &fields.appBundleID;
            break;
          case KindField::text:
            if constexpr (requires { fields.text; }) return &fields.text;
            break;
          case KindField::body:
            if constexpr (requires { fields.body; }) return &fields.body;
            break;
          case KindField::name:
            if constexpr (requires { fields.name; }) return &fields.name;
            break;
          case KindField::value:
            if constexpr (requires { fields.value; }) return &fields.value;
            break;
          case KindField::compareTo:
            // Matched by type and not by member name, so only a Condition yields this field.
            if constexpr (std::is_same_v<F, NodeKind::Condition>) return &fields.compareTo;
            break;
          default: break;
        }
        return nullptr;
      },
      kind.payload);
}

template <class E>
std::vector<std::string> titlesOf() {
  std::vector<std::string> out;
  for (const auto& entry : EnumTable<E>::cases) out.emplace_back(entry.title);
  return out;
}

template <class E>
std::optional<std::size_t> indexOf(E value) {
  for (std::size_t i = 0; i < EnumTable<E>::cases.size(); ++i)
    if (EnumTable<E>::cases[i].value == value) return i;
  return std::nullopt;
}

template <class E>
bool assign(E& target, std::size_t index) {
  // With four cases, indices 0 to 3 are accepted; 4 leaves the target unchanged.
  if (index >= EnumTable<E>::cases.size()) return false;
  target = EnumTable<E>::cases[index].value;
  return true;
}

// The enumeration member behind a picker field in the kind's case, handed to `use`.
template <class Kind, class Use>
auto withChoice(Kind& kind, KindField field, Use&& use) {
  // A visitor must return one type for all cases. It is taken from calling `use` with an
  // ArgumentRequirement, so `use` must return that same type for the other enumerations.
  return std::visit(
      [&](auto& fields) -> decltype(use(std::declval<ArgumentRequirement&>())) {
        switch (field) {
          case KindField::argument:
            if constexpr (requires { fields.argument; }) return use(fields.argument);
            break;
          case KindField::input:
            if constexpr (requires { fields.input; }) return use(fields.input);
            break;
          case KindField::language:
            if constexpr (requires { fields.language; }) return use(fields.language);
            break;
          case KindField::op:
            if constexpr (requires { fields.op; }) return use(fields.op);
            break;
          default: break;
        }
        // An empty optional for choiceIndex(), false for setChoice().
        return {};
      },
      kind.payload);
}

}  // namespace

std::string* textField(NodeKind& kind, KindField field) { return textOf(kind, field); }
const std::string* textField(const NodeKind& kind, KindField field) { return textOf(kind, field); }

std::vector<std::string> choiceTitles(KindField field) {
  switch (field) {
    case KindField::argument: return titlesOf<ArgumentRequirement>();
    case KindField::input: return titlesOf<HotkeyInput>();
    case KindField::language: return titlesOf<ScriptLanguage>();
    case KindField::op: return titlesOf<ConditionOperator>();
    default: return {};
  }
}

std::optional<std::size_t> choiceIndex(const NodeKind& kind, KindField field) {
  return withChoice(kind, field, [](const auto& value) -> std::optional<std::size_t> { return indexOf(value); });
}

bool setChoice(NodeKind& kind, KindField field, std::size_t index) {
  return withChoice(kind, field, [index](auto& value) -> bool { return assign(value, index); });
}

std::vector<std::size_t> offeredChoices(const NodeKind& kind, KindField field) {
  const std::optional<std::size_t> held = choiceIndex(kind, field);
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < choiceTitles(field).size(); ++i) {
    // The field is tested first, so `i` indexes the language table only when the titles came from
    // it.
    const bool cannotRun = field == KindField::language && whyCannotRun(EnumTable<ScriptLanguage>::cases[i].value);
    // A held language stays listed even if it cannot run: when 1 and 2 of four cannot run and 2 is
    // held, the result is {0, 2, 3}.
    if (!cannotRun || held == i) out.push_back(i);
  }
  return out;
}

}  // namespace vesk
