#pragma once
// File types of the running desktop through GIO: the shared MIME database for content
// types and their descriptions, desktop entries for application icons.
#include "platform/file_types.hpp"

namespace vesk {

class GioFileTypes final : public FileTypes {
 public:
  std::optional<std::string> typeDescription(const std::string& path) const override;
  std::vector<std::string> iconNames(const std::string& path) const override;
  std::string displayName(const std::string& path) const override;
};

}  // namespace vesk
