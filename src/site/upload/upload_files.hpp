#pragma once
// The files of an upload: their paths normalised, then the list judged as a whole.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "site/client/site_error.hpp"
#include "site/upload/paid_submission.hpp"

namespace zuv::site::upload {

inline constexpr std::size_t max_upload_files = 40;

// Trimmed, every leading "./" removed, then every "\" turned into "/" (in that order, so that
// ".\x" becomes "./x" and is refused by the path rule).
[[nodiscard]] std::string normalize_upload_path(std::string_view path);

// The files with their paths normalised; a later file with the same path replaces an earlier
// one and takes the later place.
[[nodiscard]] std::vector<UploadFile> normalize_upload_files(std::vector<UploadFile> files);

// validation {code, field "files", detail {"path": path}}.
[[nodiscard]] SiteError upload_file_error(std::string code, std::string path);

// The list's rules: not empty and at most 40 files, each path and content allowed (the first
// offending file wins), 400,000 content bytes together, and a file named skill.md in any case.
[[nodiscard]] std::expected<void, SiteError>
check_upload_files(const std::vector<UploadFile>& files);

} // namespace zuv::site::upload
