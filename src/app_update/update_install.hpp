#pragma once
// The update install: records the attempt, checks the saved program file's signature once
// more, puts it in the place of the running program file (program_replace.hpp) and has the
// shell start it with the command line this program was started with. On Linux the new
// program is the saved file itself: nothing runs from the updates folder, nothing asks for
// more rights than the folder's owner has.

#include <expected>
#include <optional>
#include <string>

#include "app_update/update_handle.hpp"
#include "app_update/update_record.hpp"
#include "app_update/update_state.hpp"
#include "shell/app_handle.hpp"

namespace zuv::app_update {

inline constexpr char no_download_text[] = "No downloaded update to install.";
inline constexpr char no_longer_newer_text[] = "the saved update is no longer newer";

// What an install records: the release and the version it replaces.
struct AttemptStart {
    std::string version;
    std::string from;
    std::optional<std::string> notes{};
};

// Appends the attempt stamped with now, keeps the last 20 and saves the record, all under its
// lock; answers the record. Fails with "Update record is unavailable." (a poisoned lock) or
// the save's text (the attempt then stays in memory).
[[nodiscard]] std::expected<Record, std::string> record_update_attempt(AppUpdateState& state,
                                                                       AttemptStart attempt);

// A handle passes through; none (the saved manifest no longer offers a newer release) empties
// the updates folder, logs "install failed: the saved update is no longer newer" and fails
// with that text.
[[nodiscard]] std::expected<UpdateHandle, std::string>
drop_stale_update(std::optional<UpdateHandle> judged, AppUpdateState& state);

// Installs the saved download and asks the shell to restart into it; nothing to answer then.
// Every failure leaves the program file as it was and is answered with its text (logged as
// "install failed: ..." from the rebuilt handle on).
[[nodiscard]] std::expected<void, std::string> install_app_update(AppUpdateState& state,
                                                                  shell::AppHandle& app);

} // namespace zuv::app_update
