// Reading configuration files for an edit.

#include "installer/config_edit/config_file.hpp"

#include <fmt/format.h>

#include "platform/regular_file.hpp"
#include "storage/linked_target.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::installer {

std::expected<void, std::string> check_config_utf8(std::string_view bytes) {
    if (const auto offset = text::first_ill_formed_utf8(bytes)) {
        return std::unexpected(fmt::format("invalid UTF-8 at byte offset {}", *offset));
    }
    return {};
}

// The bytes come back without a UTF-8 check; check_config_utf8 is a separate call for the caller
// to make.
std::expected<std::optional<std::string>, std::string>
read_config_file(const std::filesystem::path& path) {
    auto reader = platform::RegularFileReader::open(path);
    if (!reader) {
        // Links and non-regular files are answered here with texts of their own. A system failure
        // leaves the switch, because its error code still has to be looked at.
        switch (reader.error().failure) {
        case platform::RegularOpenFailure::link:
            return std::unexpected(std::string("Sembolik bağlantı içeren hedefe yazılamaz."));
        case platform::RegularOpenFailure::not_regular:
            return std::unexpected(
                fmt::format("{} is not a regular file", path.filename().string()));
        case platform::RegularOpenFailure::system:
            break;
        }
        // A missing file is a result and not an error, so the caller can tell it (none) from an
        // empty file (an empty string).
        if (reader.error().error == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        return std::unexpected(reader.error().error.message());
    }
    auto bytes = reader->read_all();
    if (!bytes) {
        return std::unexpected(bytes.error().message());
    }
    return std::move(*bytes);
}

} // namespace zuv::installer
