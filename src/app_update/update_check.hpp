#pragma once
// The update check: asks the release manifest for a release newer than the running one,
// stamps the check in the record and remembers the offered release for the download and the
// install.

#include <chrono>
#include <expected>
#include <optional>
#include <string>

#include "app_update/release.hpp"
#include "app_update/update_state.hpp"

namespace zuv::app_update {

inline constexpr std::chrono::milliseconds manifest_timeout{20000};
inline constexpr char check_running_text[] = "An update check is already running.";

// The offered release, or none. Fails with "Updates are off ({reason})." and "An update check
// is already running." (nothing logged), "Update state is unavailable.", or the client's or
// the manifest's text (logged as "check failed: ...", nothing else changed).
[[nodiscard]] std::expected<std::optional<Release>, std::string>
check_app_update(AppUpdateState& state);

} // namespace zuv::app_update
