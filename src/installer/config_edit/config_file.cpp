// Reading configuration files for an edit.

#include "installer/config_edit/config_file.hpp"

#include <array>

#include <fmt/format.h>

#include "platform/regular_file.hpp"
#include "storage/linked_target.hpp"

namespace zuv::installer {
namespace {

// The length of the well-formed sequence at `at`, or 0.
std::size_t sequence_length(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (next < min || next > max) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::optional<std::size_t> first_invalid_utf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = sequence_length(bytes, at);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::nullopt;
}

std::expected<void, std::string> check_config_utf8(std::string_view bytes) {
    if (const auto offset = first_invalid_utf8(bytes)) {
        return std::unexpected(fmt::format("invalid UTF-8 at byte offset {}", *offset));
    }
    return {};
}

std::expected<std::optional<std::string>, std::string>
read_config_file(const std::filesystem::path& path, std::size_t limit) {
    auto reader = platform::RegularFileReader::open(path);
    if (!reader) {
        switch (reader.error().failure) {
        case platform::RegularOpenFailure::link:
            return std::unexpected(std::string("Sembolik bağlantı içeren hedefe yazılamaz."));
        case platform::RegularOpenFailure::not_regular:
            return std::unexpected(
                fmt::format("{} is not a regular file", path.filename().string()));
        case platform::RegularOpenFailure::system:
            break;
        }
        if (reader.error().error == std::errc::no_such_file_or_directory) {
            return std::nullopt;
        }
        return std::unexpected(reader.error().error.message());
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    while (true) {
        auto count = reader->read(buffer);
        if (!count) {
            return std::unexpected(count.error().message());
        }
        if (*count == 0) {
            return bytes;
        }
        if (bytes.size() + *count > limit) {
            return std::unexpected(
                fmt::format("{} is larger than {} bytes", path.filename().string(), limit));
        }
        bytes.append(buffer.data(), *count);
    }
}

} // namespace zuv::installer
