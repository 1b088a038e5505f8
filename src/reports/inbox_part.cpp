/*
 * Reads a bounded stretch from the stored position and sets how much of it counts as consumed; the
 * caller stores start plus taken, so bytes past the cut are read again next time.
 */
#include "reports/inbox_part.hpp"

#include <algorithm>
#include <span>

namespace zuv::reports {

std::expected<InboxPart, std::error_code> read_inbox_part(platform::RegularFileReader& file,
                                                          std::uint64_t start, std::uint64_t size,
                                                          bool quiet) {
    if (auto moved = file.seek(start); !moved) {
        return std::unexpected(moved.error());
    }
    InboxPart part;
    // What the file held when it was opened; bytes appended since are for a later pass.
    const std::uint64_t unread = size > start ? size - start : 0;
    part.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(unread, inbox_read_cap)));
    std::size_t filled = 0;
    while (filled < part.bytes.size()) {
        auto got = file.read(std::span(part.bytes).subspan(filled));
        if (!got) {
            return std::unexpected(got.error());
        }
        // A file that shrank after it was opened ends early; the resize below then drops the
        // unfilled zeros.
        if (*got == 0) {
            break;
        }
        filled += *got;
    }
    part.bytes.resize(filled);

    // For "ab\ncd" a quiet file read to its end gives 5; otherwise the cut falls after the line
    // feed, giving 3.
    if (start + filled == size && quiet) {
        part.taken = filled;
    } else if (const std::size_t last = part.bytes.rfind('\n'); last != std::string::npos) {
        part.taken = last + 1;
    } else if (filled == inbox_read_cap) {
        part.taken = filled;
        part.overlong = true;
    }
    return part;
}

} // namespace zuv::reports
