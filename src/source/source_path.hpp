#pragma once
// The rules for every path the source reader sends to GitHub or takes from it: its form
// (check_source_path) and whether it lies in the item's skill folder (path_in_folder).

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::source {

inline constexpr char invalid_source_path_text[] = "Geçersiz kaynak dosya yolu.";

// At most 1024 bytes; no "#", "%", ":", "?", "\" or NUL; no control character (below U+0020,
// U+007F to U+009F); and, unless empty, segments between "/" that are neither empty nor "."
// nor "..". Fails with invalid_source_path_text.
[[nodiscard]] std::expected<void, std::string> check_source_path(std::string_view path);

// The folder is empty (the whole repository), the path is the folder, or the path begins with
// the folder and "/"; bytes compared exactly.
bool path_in_folder(std::string_view folder, std::string_view path);

// The pieces between "/", empty ones left out.
std::vector<std::string_view> path_pieces(std::string_view path);

} // namespace zuv::source
