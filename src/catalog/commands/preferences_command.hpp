#pragma once
// Saving the interface preferences of the loaded workspace.

#include <expected>
#include <string>
#include <string_view>

#include "storage/preferences.hpp"
#include "storage/workspace.hpp"

namespace zuv::catalog {

inline constexpr std::string_view invalid_preference_text = "Geçersiz uygulama tercihi.";

// Stores the preferences when theme, layout and target are ones the interface knows: theme
// "dark", "light" or "system", layout "grid" or "list", target empty or a known agent's id
// (installed or not). A failed save keeps the previous preferences.
[[nodiscard]] std::expected<storage::Preferences, std::string>
save_preferences(storage::WorkspaceSlot& slot, const storage::Preferences& preferences);

// The body, run under the workspace lock.
[[nodiscard]] std::expected<storage::Preferences, std::string>
save_preferences_body(storage::Workspace& workspace, const storage::Preferences& preferences);

} // namespace zuv::catalog
