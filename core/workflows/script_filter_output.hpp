#pragma once
// What a script filter prints: a JSON document of result rows. Reading it is forgiving: a
// field of the wrong type takes its fallback, and output that is no JSON object at all becomes
// one explanatory row that cannot be performed. Nothing here throws.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workflows/connection_modifier.hpp"

namespace vesk {

struct ScriptFilterItem {
  // What the row becomes while a modifier key is held; an absent field keeps the row's own.
  struct Modifier {
    std::optional<std::string> arg;
    std::optional<std::string> subtitle;
    std::optional<bool> valid;
    std::optional<std::map<std::string, std::string>> variables;
    bool operator==(const Modifier&) const = default;
  };

  std::optional<std::string> uid;
  std::string title;
  std::string subtitle;
  std::optional<std::string> arg;
  bool valid = true;
  std::optional<std::string> autocomplete;
  std::optional<std::string> iconPath;
  std::map<std::string, std::string> variables;
  std::map<std::string, Modifier> mods;  // by key name: "cmd", "alt", "opt", "ctrl", "shift", ...
  std::optional<std::string> quicklookURL;

  ScriptFilterItem() = default;
  // A row of the launcher's own (status rows); everything else empty.
  ScriptFilterItem(std::string title, std::string subtitle, std::optional<std::string> arg, bool valid);

  // The `mods` entry for a held modifier: command "cmd", option "alt" (else "opt"), control
  // "ctrl", shift "shift"; nothing for none. No other name is consulted.
  const Modifier* modifier(ConnectionModifier held) const;

  bool operator==(const ScriptFilterItem&) const = default;
};

struct ScriptFilterOutput {
  std::vector<ScriptFilterItem> items;
  std::map<std::string, std::string> variables;
  std::optional<double> rerun;  // seconds, 0.1 to 5.0

  bool operator==(const ScriptFilterOutput&) const = default;

  // Reads a script's standard output. Never fails: output that is not a JSON object gives
  // one row "Script filter returned invalid JSON" naming the first line printed. Titles and
  // subtitles are cut to a few hundred bytes (at a character, with "…"). Reading megabytes
  // takes a while: call it off the main thread.
  static ScriptFilterOutput parse(std::string_view bytes);
};

std::size_t hashValue(const ScriptFilterItem::Modifier& modifier);
std::size_t hashValue(const ScriptFilterItem& item);

}  // namespace vesk

template <>
struct std::hash<vesk::ScriptFilterItem> {
  std::size_t operator()(const vesk::ScriptFilterItem& item) const { return vesk::hashValue(item); }
};
