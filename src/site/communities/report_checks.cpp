/*
 * Checks the parts of a community report before it is sent, each function returning either the
 * value to use or a validation error naming the argument at fault. The functions share no state
 * and can be called in any order.
 */
#include "site/communities/report_checks.hpp"

#include <algorithm>
#include <array>

#include "base/try.hpp"
#include "site/people/checks.hpp"
#include "text/white_space.hpp"

namespace zuv::site::communities {
namespace {

constexpr std::array<std::string_view, 4> report_kinds = {"konu", "yorum", "sohbet", "topluluk"};
constexpr std::size_t target_maximum = 64; // bytes

} // namespace

std::expected<std::optional<std::string>, SiteError>
check_report_reason_note(std::string_view reason, const std::optional<std::string>& note) {
    std::string checked = ZUV_TRY(people::check_report_reason(reason, note));
    // The people's check gives an empty string for no note, which becomes an absent one here.
    if (checked.empty()) {
        return std::nullopt;
    }
    return checked;
}

std::expected<std::string, SiteError> check_report_kind(std::string_view kind) {
    if (std::ranges::find(report_kinds, kind) == report_kinds.end()) {
        return std::unexpected(make_validation_error("gecersiz", "kind"));
    }
    return std::string(kind);
}

std::expected<std::string, SiteError> check_report_target(std::string_view id) {
    // Trimming comes before measuring, so a 64-byte id with spaces around it passes, while one of
    // spaces only is refused as empty.
    const std::string_view trimmed = text::trim_white_space(id);
    if (trimmed.empty() || trimmed.size() > target_maximum) {
        return std::unexpected(make_validation_error("gecersiz", "id"));
    }
    return std::string(trimmed);
}

} // namespace zuv::site::communities
