#pragma once
// A borderless one-line field of the Snippets pane's editors that writes every edit through
// its binding, as typed. Showing the model again is the editor's job (showText). Main
// thread only.
#include <string>

#include "ui/binding.hpp"
#include "ui/plain_text_field.hpp"

namespace vesk {

PlainTextField* boundTextField(const QString& placeholder, const QFont& font, const QString& accessibleName,
                               Binding<std::string> binding);

}  // namespace vesk
