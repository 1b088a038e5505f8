/*
 * Calls getrandom until the whole span is filled; an empty span succeeds without a call.
 */
#include "platform/system_random.hpp"

#include <cerrno>

#include <sys/random.h>

namespace zuv::platform {

std::expected<void, std::error_code> fill_system_random(std::span<unsigned char> out) {
    while (!out.empty()) {
        const ssize_t got = ::getrandom(out.data(), out.size(), 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(std::error_code(errno, std::system_category()));
        }
        // A call may give less than asked: of 300 bytes wanted, 256 leave 44 for the next round.
        out = out.subspan(static_cast<std::size_t>(got));
    }
    return {};
}

} // namespace zuv::platform
