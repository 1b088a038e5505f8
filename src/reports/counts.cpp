/*
 * Reads a count out of a JSON object and gives nothing when the member is missing or of another
 * kind.
 */
#include "reports/counts.hpp"

namespace zuv::reports {

std::optional<std::uint64_t> count_member(const nlohmann::json& value, std::string_view key) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto found = value.find(key);
    if (found == value.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // is_number_integer holds for unsigned numbers too; they are read apart because values above
    // 9223372036854775807 do not fit the signed read below.
    if (found->is_number_unsigned()) {
        return found->get<std::uint64_t>();
    }
    const auto number = found->get<std::int64_t>();
    return number < 0 ? std::nullopt : std::optional(static_cast<std::uint64_t>(number));
}

} // namespace zuv::reports
