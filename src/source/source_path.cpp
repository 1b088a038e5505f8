/*
 * Decides which paths may go into a request, tests whether one lies in a folder and splits them
 * into segments. check_source_path accepts or refuses a path whole and changes nothing; the two
 * functions after it do not repeat that check.
 */
#include "source/source_path.hpp"

#include <algorithm>

namespace zuv::source {
namespace {

constexpr std::size_t max_path_bytes = 1024;

// C0 controls and DEL as single bytes, the C1 controls (U+0080 to U+009F) as their two-byte
// UTF-8 forms.
bool has_control_character(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
        // U+0085 is C2 85 and is refused; U+00A0 is C2 A0 and passes, its second byte being above
        // 0x9F.
        if (byte == 0xC2 && i + 1 < path.size()) {
            const auto next = static_cast<unsigned char>(path[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

// Empty segments are refused, so `/a`, `a/` and `a//b` fail. An empty path would fail too, which
// is why the caller tests for it first.
bool plain_segments(std::string_view path) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('/', start);
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

} // namespace

std::expected<void, std::string> check_source_path(std::string_view path) {
    // NUL is among the control characters.
    const bool valid = path.size() <= max_path_bytes &&
                       path.find_first_of("#%:?\\") == std::string_view::npos &&
                       !has_control_character(path) && (path.empty() || plain_segments(path));
    if (!valid) {
        return std::unexpected(invalid_source_path_text);
    }
    return {};
}

bool path_in_folder(std::string_view folder, std::string_view path) {
    if (folder.empty() || path == folder) {
        return true;
    }
    // A slash must follow the folder's name: `a/b` holds `a/b/c` but not `a/bc`. The size test
    // comes first to keep the index in range.
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

// The pieces are views into `path`, whose text must outlive them.
std::vector<std::string_view> path_pieces(std::string_view path) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            pieces.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

} // namespace zuv::source
