/*
 * Brings a ticket id to one lower-case form and checks its shape, so that the jobs can put the
 * result straight into a request path.
 */
#include "site/support/checks/ticket_id.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "text/ascii_case.hpp"
#include "text/split_list.hpp"
#include "text/white_space.hpp"

namespace zuv::site::support {
namespace {

constexpr std::array<std::size_t, 5> group_lengths = {8, 4, 4, 4, 12};

// Capitals need no case here, because the id is lowered before it is split.
bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

std::expected<std::string, SiteError> check_ticket_id(std::string_view id) {
    std::string kept = text::ascii_lower(text::trim_white_space(id));
    // The groups are views into kept, which must stay unchanged until they have been compared.
    const std::vector<std::string_view> groups = text::split_to_list(kept, '-');
    const bool well_formed =
        groups.size() == group_lengths.size() &&
        std::ranges::equal(groups, group_lengths, [](std::string_view group, std::size_t length) {
            return group.size() == length && std::ranges::all_of(group, is_hex_digit);
        });
    if (!well_formed) {
        return std::unexpected(make_validation_error("gecersiz", "id"));
    }
    return kept;
}

} // namespace zuv::site::support
