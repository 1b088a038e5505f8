#pragma once
// What one ingest pass takes from one inbox file: at most 8 MiB from the stored position, cut
// after the last line feed so that a line an agent is still writing is left for a later pass.
// An unterminated last line is taken only when the read reached the file's end and the file
// has been quiet for 10 minutes.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/regular_file.hpp"

namespace zuv::reports {

inline constexpr std::size_t inbox_read_cap = 8 * 1024 * 1024;

struct InboxPart {
    std::string bytes;     // as read
    std::size_t taken = 0; // how many of them this pass consumes
    // The read filled the cap without a line feed: its bytes are consumed as one line, which
    // is too long by far, so that the file moves on instead of stalling there for ever.
    bool overlong = false;

    std::string_view taken_bytes() const { return std::string_view(bytes).substr(0, taken); }
};

// Reads from `start` of a file opened `size` bytes long; `quiet` says it has not changed for
// 10 minutes.
[[nodiscard]] std::expected<InboxPart, std::error_code>
read_inbox_part(platform::RegularFileReader& file, std::uint64_t start, std::uint64_t size,
                bool quiet);

// Each line of the taken bytes without its line feed, in order; an unterminated last piece
// is a line too (the quiet rule took it).
template <class Visit>
void for_each_taken_line(std::string_view taken, Visit&& visit) {
    while (!taken.empty()) {
        const std::size_t end = taken.find('\n');
        visit(taken.substr(0, end));
        taken = end == std::string_view::npos ? std::string_view() : taken.substr(end + 1);
    }
}

} // namespace zuv::reports
