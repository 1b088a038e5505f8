#pragma once
// Saving the interface preferences of the loaded workspace.

#include <expected>
#include <string>
#include <string_view>

#include "core/preferences.hpp"
#include "core/workspace.hpp"
#include "lib/state/app_state.hpp"

namespace zuv::catalog {

inline constexpr std::string_view invalid_preference_text = "Geçersiz uygulama tercihi.";

// Stores the preferences when theme, layout and target are ones the interface knows: theme
// "dark", "light" or "system", layout "grid" or "list", target empty or a known agent's id
// (installed or not). A failed save keeps the previous preferences.
std::expected<core::Preferences, std::string>
save_preferences(const app::AppState& state, const core::Preferences& preferences);

// The body, run under the workspace lock.
std::expected<core::Preferences, std::string>
save_preferences_body(core::Workspace& workspace, const core::Preferences& preferences);

} // namespace zuv::catalog
