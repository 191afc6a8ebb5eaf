/*
 * Makes a text field and moves the binding's setter into a connection that lives as long as the
 * field.
 */
#include "settings/panes/snippets/bound_text_field.hpp"

namespace vesk {

PlainTextField* boundTextField(const QString& placeholder, const QFont& font, const QString& accessibleName,
                               Binding<std::string> binding) {
  auto* field = new PlainTextField(placeholder, font, &SettingsTokens::fg, accessibleName);
  // textEdited fires for the user's edits but not for setText().
  QObject::connect(field, &QLineEdit::textEdited, field,
                   [set = std::move(binding.set)](const QString& text) { set(text.toStdString()); });
  return field;
}

}  // namespace vesk
