/*
 * Checks text and numbers that come in for user ids, handles, profile keys, reports, pictures,
 * paging cursors and settings, by shape and range alone. The checks that return std::expected hand
 * back the text to use from then on, which may differ from the input (trimmed, lowered or
 * decoded), or a SiteError; the others answer yes or no. is_user_id is the shared rule behind the
 * id, profile key, cursor and id list checks, so a change to it moves them all. The code keeps no
 * state, and the calls need no order.
 */
#include "site/people/checks.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "site/client/text_checks.hpp"
#include "text/base64.hpp"
#include "text/white_space.hpp"

namespace zuv::site::people {
namespace {

constexpr std::size_t user_id_minimum = 6;
constexpr std::size_t user_id_maximum = 64;
constexpr std::size_t handle_minimum = 3;
constexpr std::size_t handle_maximum = 20;
constexpr std::size_t note_maximum = 500;
constexpr std::string_view base64_marker = ";base64,";
constexpr std::array<std::string_view, 5> report_reasons = {"spam", "taciz", "uygunsuz", "kimlik",
                                                            "diger"};

// Plain range tests keep the character checks to ASCII and free of the locale; unlike std::isdigit
// they are also defined for negative char values.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_lower_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || is_digit(c);
}

bool is_user_id_character(char c) {
    return (c >= 'A' && c <= 'Z') || is_lower_letter_or_digit(c) || c == '-' || c == '_';
}

bool is_digits(std::string_view text, std::size_t minimum, std::size_t maximum) {
    return text.size() >= minimum && text.size() <= maximum && std::ranges::all_of(text, is_digit);
}

// The allowed values run from 0 to maximum, both included.
struct SettingRange {
    std::string_view key;
    std::int64_t maximum;
    bool skips_one; // allow_connect: 0 or 2
};

constexpr std::array<SettingRange, 8> changeable_settings = {{
    {"profile_public", 1, false},
    {"discoverable", 1, false},
    {"allow_connect", 2, true},
    {"allow_message", 2, false},
    {"show_activity", 15, false},
    {"notify_app", 127, false},
    {"notify_mail", 127, false},
    {"mail_news", 1, false},
}};

} // namespace

bool is_user_id(std::string_view text) {
    return text.size() >= user_id_minimum && text.size() <= user_id_maximum &&
           std::ranges::all_of(text, is_user_id_character);
}

// Expects text already in lower case: a capital letter fails. Underscores may only stand singly
// between other characters, so "a_b" passes while "_ab" and "a__b" do not.
bool is_handle(std::string_view lowered) {
    if (lowered.size() < handle_minimum || lowered.size() > handle_maximum ||
        lowered.front() == '_' || lowered.back() == '_' ||
        lowered.find("__") != std::string_view::npos) {
        return false;
    }
    return std::ranges::all_of(lowered,
                               [](char c) { return is_lower_letter_or_digit(c) || c == '_'; });
}

std::expected<std::string, SiteError> check_user_id(std::string_view text) {
    const std::string_view trimmed = text::trim_white_space(text);
    if (!is_user_id(trimmed)) {
        return std::unexpected(make_validation_error("gecersiz", "user"));
    }
    return std::string(trimmed);
}

std::expected<std::string, SiteError> check_profile_key(std::string_view text) {
    std::string_view key = text::trim_white_space(text);
    while (key.starts_with('@')) {
        key.remove_prefix(1);
    }
    // The id test comes first and keeps the case. A handle of 6 to 20 characters has the shape of
    // an id too, so "@Blue_Fox" comes back as "Blue_Fox"; only shorter ones such as "@Abc" reach
    // the lowering below.
    if (is_user_id(key)) {
        return std::string(key);
    }
    std::string lowered = lower_case(key);
    if (is_handle(lowered)) {
        return lowered;
    }
    SiteError error = site_error(SiteErrorKind::notFound);
    error.code = "yok";
    return std::unexpected(std::move(error));
}

std::expected<std::string, SiteError> check_report_reason(std::string_view reason,
                                                          const std::optional<std::string>& note) {
    if (std::ranges::find(report_reasons, reason) == report_reasons.end()) {
        return std::unexpected(make_validation_error("gecersiz", "reason"));
    }
    // A missing or blank note is no error and gives an empty string; the length limit applies to
    // the note untrimmed.
    if (!note || text::trim_white_space(*note).empty()) {
        return std::string();
    }
    return check_text_length(*note, 1, note_maximum, "note");
}

std::expected<std::string, SiteError> decode_picture_data(std::string_view text) {
    std::string_view data = text::trim_white_space(text);
    // Takes a data URL or bare base64: everything up to the first marker is dropped, and without a
    // marker the whole text is decoded.
    if (const std::size_t marker = data.find(base64_marker); marker != std::string_view::npos) {
        data = text::trim_white_space(data.substr(marker + base64_marker.size()));
    }
    auto bytes = text::decode_base64(data);
    if (!bytes) {
        return std::unexpected(make_validation_error("gorsel", "image"));
    }
    return std::move(*bytes);
}

// Three parts split at the first two dots, as in "1.250.abc123": 1 to 2 digits, 1 to 15 digits
// (which fit a signed 64-bit integer), then a user id. A third dot fails, since an id holds none.
bool check_directory_cursor(std::string_view text) {
    const std::size_t first = text.find('.');
    if (first == std::string_view::npos) {
        return false;
    }
    const std::size_t second = text.find('.', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    return is_digits(text.substr(0, first), 1, 2) &&
           is_digits(text.substr(first + 1, second - first - 1), 1, 15) &&
           is_user_id(text.substr(second + 1));
}

// Bad ids are dropped without an error; order and duplicates stay, so the result may be shorter
// than the input or empty.
std::vector<std::string> collect_valid_user_ids(const std::vector<std::string>& ids) {
    std::vector<std::string> kept;
    for (const std::string& id : ids) {
        const std::string_view trimmed = text::trim_white_space(id);
        if (is_user_id(trimmed)) {
            kept.emplace_back(trimmed);
        }
    }
    return kept;
}

bool is_allowed_setting(std::string_view key, std::int64_t value) {
    const auto* setting = std::ranges::find(changeable_settings, key, &SettingRange::key);
    if (setting == changeable_settings.end()) {
        return false;
    }
    return value >= 0 && value <= setting->maximum && !(setting->skips_one && value == 1);
}

} // namespace zuv::site::people
