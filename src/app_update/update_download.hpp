#pragma once
// The update download: fetches the program file of the release the last check offered,
// reports its progress, has its signature checked and saves it with its record
// (saved_download.hpp). A saved download of the same version is answered at once.

#include <expected>
#include <functional>
#include <string>

#include "app_update/download_progress.hpp"
#include "app_update/release.hpp"
#include "app_update/update_state.hpp"

namespace zuv::app_update {

inline constexpr char check_first_text[] = "Check for updates first.";

using ProgressSink = std::function<void(const UpdateProgress&)>;

// The saved release. Fails with "Updates are off ({reason}).", "An update check is already
// running.", "Update state is unavailable." and "Check for updates first." (nothing logged),
// or the download's, the signature's or the save's text (logged).
[[nodiscard]] std::expected<Release, std::string> download_app_update(AppUpdateState& state,
                                                                      const ProgressSink& progress);

} // namespace zuv::app_update
