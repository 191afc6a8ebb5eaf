#pragma once
// The widths of the Web Searches table's columns, shared by its header and its rows: "On",
// "Keyword", "Name", then "URL" taking the rest, then "Fallback"; rows and header are inset
// 14 points at the sides. Any thread.
namespace vesk::web_search_columns {

inline constexpr int kSideInset = 14;
inline constexpr int kEnable = 50;
inline constexpr int kKeyword = 90;
inline constexpr int kName = 150;
inline constexpr int kFallback = 80;

}  // namespace vesk::web_search_columns
