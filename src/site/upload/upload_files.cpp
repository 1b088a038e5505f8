/*
 * Cleans the paths of uploaded files and decides whether the list is acceptable.
 * normalize_upload_files has to run first: check_upload_files judges paths as they stand and does
 * not trim or convert them, so a backslash still in a path is refused. Errors about one file carry
 * its path through upload_file_error, those about the whole list name just the field.
 */
#include "site/upload/upload_files.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "text/ascii_case.hpp"
#include "text/white_space.hpp"

namespace zuv::site::upload {
namespace {

constexpr std::size_t max_path_bytes = 160;
constexpr std::size_t max_file_bytes = 100'000;
constexpr std::size_t max_total_bytes = 400'000;
constexpr std::string_view files_field = "files";

bool is_path_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// Windows keeps these stems for its devices, whatever the extension.
bool is_device_name(std::string_view stem) {
    const std::string lower = text::ascii_lower(stem);
    constexpr std::array<std::string_view, 4> plain = {"con", "prn", "aux", "nul"};
    if (std::ranges::find(plain, lower) != plain.end()) {
        return true;
    }
    // com1 to com9 and lpt1 to lpt9 match; "com0" and "com10" do not.
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
           lower[3] >= '1' && lower[3] <= '9';
}

bool is_allowed_piece(std::string_view piece) {
    // An empty piece comes from a leading, trailing or doubled slash, as in "/a", "a/" or "a//b".
    // Windows drops a dot at the end of a name, so "a." would land on "a".
    if (piece.empty() || piece == "." || piece == ".." || piece.back() == '.') {
        return false;
    }
    if (!std::ranges::all_of(piece, is_path_byte)) {
        return false;
    }
    // The stem ends at the first dot, so "con.tar.gz" is tested as "con" and refused; without a
    // dot the whole piece is the stem.
    return !is_device_name(piece.substr(0, piece.find('.')));
}

bool is_allowed_path(std::string_view path) {
    if (path.empty() || path.size() > max_path_bytes) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view piece =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!is_allowed_piece(piece)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        // After a trailing slash start equals the path's size, so the next piece is empty and
        // refused; the loop ends there.
        start = slash + 1;
    }
}

bool is_skill_md(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The file may lie in a subfolder: "docs/SKILL.md" counts, "myskill.md" does not.
    return text::ascii_lower(last) == "skill.md";
}

} // namespace

std::string normalize_upload_path(std::string_view path) {
    std::string_view rest = text::trim_white_space(path);
    while (rest.starts_with("./")) {
        rest.remove_prefix(2);
    }
    std::string out(rest);
    std::ranges::replace(out, '\\', '/');
    return out;
}

std::vector<UploadFile> normalize_upload_files(std::vector<UploadFile> files) {
    std::vector<UploadFile> out;
    out.reserve(files.size());
    for (UploadFile& file : files) {
        std::string path = normalize_upload_path(file.path);
        // Uses path before the next line moves it away, and keeps out at one entry per path.
        std::erase_if(out, [&](const UploadFile& kept) { return kept.path == path; });
        out.push_back({std::move(path), std::move(file.content)});
    }
    return out;
}

SiteError upload_file_error(std::string code, std::string path) {
    SiteError error = make_validation_error(std::move(code), std::string(files_field));
    error.detail = nlohmann::json{{"path", std::move(path)}};
    return error;
}

std::expected<void, SiteError> check_upload_files(const std::vector<UploadFile>& files) {
    if (files.empty()) {
        return std::unexpected(make_validation_error("missing-skill-md", std::string(files_field)));
    }
    if (files.size() > max_upload_files) {
        return std::unexpected(make_validation_error("too-many-files", std::string(files_field)));
    }
    std::size_t total = 0;
    for (const UploadFile& file : files) {
        if (!is_allowed_path(file.path)) {
            return std::unexpected(upload_file_error("bad-path", file.path));
        }
        if (file.content.size() > max_file_bytes) {
            return std::unexpected(upload_file_error("file-too-large", file.path));
        }
        // Cannot overflow: at most 40 contents of 100,000 bytes each are added. Four full files
        // reach the total limit exactly and pass.
        total += file.content.size();
    }
    if (total > max_total_bytes) {
        return std::unexpected(make_validation_error("files-too-large", std::string(files_field)));
    }
    if (std::ranges::none_of(files,
                             [](const UploadFile& file) { return is_skill_md(file.path); })) {
        return std::unexpected(make_validation_error("missing-skill-md", std::string(files_field)));
    }
    return {};
}

} // namespace zuv::site::upload
