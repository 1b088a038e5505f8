#pragma once
// The one update state of the process: fixed facts of this start (data folder, running
// version, why updates are off, the release just updated to), the update record behind its
// lock, the release the last check offered behind its own, and the busy flag that a check or
// a download holds for its whole run.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_update/release.hpp"
#include "app_update/release_download.hpp"
#include "app_update/release_version.hpp"
#include "app_update/update_handle.hpp"
#include "app_update/update_record.hpp"
#include "config/package_kind.hpp"
#include "storage/guarded.hpp"

namespace zuv::app_update {

inline constexpr char not_installed_reason[] = "not-installed";
inline constexpr char not_writable_reason[] = "not-writable";
inline constexpr char record_unavailable_text[] = "Update record is unavailable.";
inline constexpr char state_unavailable_text[] = "Update state is unavailable.";

// How this copy runs: its package kind, the program file it runs from (resolved once at
// start; only a "user-binary" copy needs it), the command line it was started with (the new
// program is started with the same), the addresses of the release manifest and the public key
// that release signatures are checked against.
struct UpdateCopy {
    config::PackageKind kind = config::PackageKind::none;
    std::optional<std::filesystem::path> programFile{};
    std::vector<std::string> manifestEndpoints{};
    std::string publicKey{}; // base64 of the key file's text
    std::vector<std::string> arguments{};
};

struct AppUpdateState {
    // Handed by the dispatcher to the update commands.
    static constexpr bool update_state = true;

    std::filesystem::path dataDir;
    ReleaseVersion running;
    std::optional<std::string> reason;  // none: this copy updates itself
    std::optional<Release> justUpdated; // the first start on a newer version
    std::optional<std::filesystem::path> programFile;
    config::PackageKind kind = config::PackageKind::none;
    std::vector<std::string> manifestEndpoints;
    std::string publicKey;
    std::vector<std::string> arguments;
    std::uint64_t downloadLimit = download_size_limit;
    storage::Guarded<Record> record;
    storage::Guarded<std::optional<UpdateHandle>> lastChecked{};
    std::atomic<bool> busy{false};

    bool supported() const { return !reason.has_value(); }
    std::filesystem::path updatesDir() const;
};

// Why this copy does not update itself: "not-installed" unless it is a "user-binary" copy,
// "not-writable" when a file cannot be made beside its program file; none otherwise.
[[nodiscard]] std::optional<std::string> update_reason(const UpdateCopy& copy);

// The state of this start: reads the record, notes the release just updated to, and, in a copy
// that updates itself only, stamps the running version, tidies the updates folder and deletes
// the new program files that interrupted installs left beside the program file. Never fails.
[[nodiscard]] std::shared_ptr<AppUpdateState>
load_update_state(const std::filesystem::path& data_dir, const ReleaseVersion& running,
                  const UpdateCopy& copy);

// A copy of the record; the default record when its lock is poisoned.
[[nodiscard]] Record snapshot_update_record(AppUpdateState& state);

} // namespace zuv::app_update
