#pragma once
// The launcher's symbol names (the names results, actions and modes carry, such as
// "gearshape" or "doc.on.clipboard") and what stands for them on a Linux desktop: a
// freedesktop icon name, whose symbolic variant the icon theme may have, and one of the
// launcher's own drawings, so that a symbol never draws blank. Pure look-ups; any thread.
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

struct SymbolSource {
  std::string_view freedesktopName;  // looked up as "<name>-symbolic"; empty: the drawing only
  std::string_view drawing;          // the bundled SVG ":/symbols/<drawing>.svg"
};

// Nothing for a name the launcher does not know.
std::optional<SymbolSource> symbolSource(std::string_view symbolName);

// The bundled drawing's resource path.
std::string drawingPath(std::string_view drawing);

// The symbol shown for unknown names.
inline constexpr std::string_view kUnknownSymbol = "questionmark.square";

}  // namespace vesk
