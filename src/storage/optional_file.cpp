/*
 * Turns the error code of a bounded read into two kinds of outcome: absence becomes an empty
 * optional, a normal case for callers, while any other failure becomes text, with the size failure
 * worded here.
 */
#include "storage/optional_file.hpp"

#include <fmt/format.h>

#include "platform/bounded_read.hpp"

namespace zuv::storage {

std::expected<std::optional<std::string>, std::string>
read_optional_file(const std::filesystem::path& path, std::size_t limit) {
    auto bytes = platform::read_file_bounded(path, limit);
    if (bytes) {
        return std::move(*bytes);
    }
    if (bytes.error() == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    }
    if (bytes.error() == std::errc::file_too_large) {
        return std::unexpected(
            fmt::format("{} is larger than {} bytes", path.filename().string(), limit));
    }
    return std::unexpected(bytes.error().message());
}

} // namespace zuv::storage
