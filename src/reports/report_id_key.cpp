/*
 * Loads the key that report ids depend on, or makes and stores one. load_or_make_report_id_key
 * first asks stored_key; without a valid key it joins the digits of two UUIDs and returns them
 * only once they are written. A key handed out but not stored would be replaced by another on the
 * next run, and the same report would then get a different id.
 */
#include "reports/report_id_key.hpp"

#include <algorithm>
#include <optional>

#include "platform/failpoints.hpp"
#include "platform/uuid.hpp"
#include "reports/private_file.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::reports {
namespace {

constexpr std::size_t key_length = 64;

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<std::string> stored_key(const ReportsState& state) {
    const std::optional<std::string> bytes = read_private_file(state, report_id_key_file);
    if (!bytes || !text::is_well_formed_utf8(*bytes)) {
        return std::nullopt;
    }
    // A line end added to the file does no harm: 64 digits and a line feed are 65 bytes, trimmed
    // back to 64.
    const std::string_view key = text::trim_white_space(*bytes);
    if (key.size() != key_length || !std::ranges::all_of(key, is_hex_digit)) {
        return std::nullopt;
    }
    return std::string(key);
}

// 32 lower-case hexadecimal digits of one UUID.
std::expected<std::string, std::string> uuid_digits(const UuidSource& uuids) {
    auto uuid = uuids();
    if (!uuid) {
        return std::unexpected(std::move(uuid.error()));
    }
    std::string digits;
    // Hyphens go and capitals become small, so "3F2A-9C" gives "3f2a9c".
    for (const char c : *uuid) {
        if (c != '-') {
            digits.push_back(c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    }
    // A UUID of 36 characters less its 4 hyphens leaves 32, half the key. Other forms, such as one
    // in braces, fail here.
    if (digits.size() != key_length / 2 || !std::ranges::all_of(digits, is_hex_digit)) {
        return std::unexpected(std::string("The random source gave no UUID."));
    }
    return digits;
}

} // namespace

UuidSource system_uuids() {
    return [] { return platform::new_uuid_v4(); };
}

std::expected<std::string, std::string> load_or_make_report_id_key(const ReportsState& state,
                                                                   const UuidSource& uuids) {
    if (auto key = stored_key(state)) {
        return std::move(*key);
    }
    auto first = uuid_digits(uuids);
    if (!first) {
        return std::unexpected(std::move(first.error()));
    }
    // A version-4 UUID has 122 random bits, so the two together give the key 244.
    auto second = uuid_digits(uuids);
    if (!second) {
        return std::unexpected(std::move(second.error()));
    }
    std::string key = *first + *second;
    // Placed before the write, so a fired failpoint leaves no new key behind.
    if (platform::failpoint_fires("ingest.key")) {
        return std::unexpected(std::string("failpoint ingest.key"));
    }
    if (auto written = write_private_file(state, report_id_key_file, key); !written) {
        return std::unexpected(std::move(written.error()));
    }
    return key;
}

} // namespace zuv::reports
