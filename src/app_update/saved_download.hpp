#pragma once
// The saved download: the installer of one verified release and its record `pending.json` in
// the folder `updates` of the data folder, kept until the release is installed.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app_update/release.hpp"
#include "app_update/release_version.hpp"
#include "app_update/update_handle.hpp"
#include "json/schema.hpp"

namespace zuv::app_update {

inline constexpr char updates_folder_name[] = "updates";
inline constexpr char pending_record_name[] = "pending.json";
inline constexpr char invalid_version_text[] = "The update has an invalid version.";

// The record of the saved download.
struct Cached {
    std::string version;                // the normalised version text
    std::optional<std::string> notes{}; // cleaned
    std::optional<std::string> date{};  // the manifest's "pub_date"
    std::string file;                   // the installer's bare file name
    nlohmann::json raw;                 // the manifest document

    bool operator==(const Cached&) const = default;
};

constexpr auto json_schema(json::tag<Cached>) {
    using namespace json;
    return record<Cached>("Cached", required("version", &Cached::version),
                          defaulted("notes", &Cached::notes), defaulted("date", &Cached::date),
                          required("file", &Cached::file), required("raw", &Cached::raw));
}

// "zuv-skills_{version}_{arch}", the version written back from its parsed form.
[[nodiscard]] std::string installer_file_name(const ReleaseVersion& version);

// The manifest's "pub_date" when the manifest is an object and that member a string.
[[nodiscard]] std::optional<std::string> manifest_date(const nlohmann::json& manifest);

// `pending.json`'s text as a record; a wrong type, a repeated key, a missing `version`, `file`
// or `raw`, or trailing text gives none.
[[nodiscard]] std::optional<Cached> parse_cached(std::string_view text);

// Empties `updates`, then writes the installer and `pending.json` (in place). Fails with
// "The update has an invalid version." before anything changes, else with the system's text.
[[nodiscard]] std::expected<Release, std::string>
save_downloaded_update(const std::filesystem::path& data_dir, const UpdateHandle& release,
                       std::string_view installer);

// The saved download of a release newer than `running` whose installer is in place; none
// for every problem. Changes nothing.
[[nodiscard]] std::optional<Cached> load_pending_update(const std::filesystem::path& updates_dir,
                                                        const ReleaseVersion& running);

// Deletes every file of `updates_dir` but, with a kept record, its installer and
// `pending.json`. Folders and entries that cannot be deleted stay; never fails.
void clean_update_folder(const std::filesystem::path& updates_dir,
                         const std::optional<Cached>& kept);

} // namespace zuv::app_update
