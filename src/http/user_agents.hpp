#pragma once
// The user agent of each client, as each peer has always been told.

#include <string_view>

namespace zuv::http {

// The live catalogue's client (catalogue pages, item pages, other public site pages).
inline constexpr std::string_view live_catalog_user_agent = "zuvskills-desktop/0.5";
// The skills registry download client of the installer.
inline constexpr std::string_view registry_download_user_agent = "zuvskills-desktop/0.4";
// The GitHub archive download client of the installer.
inline constexpr std::string_view archive_download_user_agent = "zuvskills-desktop/0.2";
// The source reader's client (GitHub's API and the two registries).
inline constexpr std::string_view source_reader_user_agent = "ZUV-Studio/0.4";
// Find Skill's client: the site's find lookup, its prompt and its find skill document.
inline constexpr std::string_view find_skill_user_agent = "zuvskills-desktop/0.8.3";

// "zuvskills-desktop/" and the program's version: the site client, uploads and
// the GitHub pin checks.
std::string_view program_user_agent();

} // namespace zuv::http
