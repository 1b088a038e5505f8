/*
 * Checks and normalizes what a seller types before it is sent: a repository, a note, and an
 * application with its links. Text is trimmed first and measured afterwards, so surrounding white
 * space does not count against a limit. The repository check answers an optional and leaves the
 * error to its caller, while the other two build the validation error themselves.
 */
#include "site/commands/publishing_checks.hpp"

#include <algorithm>
#include <utility>

#include "base/try.hpp"
#include "site/client/text_checks.hpp"
#include "text/ascii_case.hpp"
#include "text/white_space.hpp"

namespace zuv::site::commands {
namespace {

constexpr std::size_t max_owner_bytes = 39;
constexpr std::size_t max_name_bytes = 100;
constexpr std::size_t max_note_code_points = 300;
constexpr std::size_t max_links = 3;
constexpr std::string_view link_prefix = "https://";
constexpr std::size_t min_link_rest = 4;
constexpr std::size_t max_link_rest = 200;

bool is_repo_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

bool is_repo_part(std::string_view part, std::size_t max_bytes) {
    // all_of is true for an empty range, so emptiness needs its own test.
    return !part.empty() && part.size() <= max_bytes && std::ranges::all_of(part, is_repo_byte);
}

// Code points of well-formed UTF-8: every byte that does not continue a sequence.
std::size_t count_code_points(std::string_view text) {
    // Continuation bytes have 10 as their top two bits, which the mask isolates. "é" is the two
    // bytes C3 A9 and counts as one.
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool is_link_rest(std::string_view rest) {
    if (rest.size() < min_link_rest || rest.size() > max_link_rest ||
        text::contains_white_space(rest)) {
        return false;
    }
    return rest.find_first_of("\"'<>") == std::string_view::npos;
}

} // namespace

std::optional<std::string> normalize_github_repo(std::string_view repo, std::string_view prefix) {
    // `rest` is a view that only shrinks, so nothing is copied until the end. The order of the
    // steps matters: "Owner/App.git/" loses the slash, then ".git", and ends as "owner/app",
    // whereas ".git" tested first would not be found.
    std::string_view rest = trim_white_space(repo);
    if (rest.starts_with(prefix)) {
        rest.remove_prefix(prefix.size());
    }
    if (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    if (rest.ends_with(".git")) {
        rest.remove_suffix(4);
    }
    // Splits at the first slash. A further one stays in the name and is refused there, as "/" is
    // no repo byte; "owner/.git" is refused too, its name being empty by now.
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view owner = rest.substr(0, slash);
    const std::string_view name = rest.substr(slash + 1);
    if (!is_repo_part(owner, max_owner_bytes) || !is_repo_part(name, max_name_bytes)) {
        return std::nullopt;
    }
    return text::ascii_lower(rest);
}

std::expected<std::string, SiteError>
check_submission_note(const std::optional<std::string>& note) {
    // An absent note is treated as an empty one and passes.
    const std::string_view trimmed = note ? trim_white_space(*note) : std::string_view();
    if (count_code_points(trimmed) > max_note_code_points) {
        return std::unexpected(make_validation_error("too-long", "note"));
    }
    return std::string(trimmed);
}

std::expected<SellerApplication, SiteError>
check_seller_application(std::string_view pitch, const std::vector<std::string>& links) {
    SellerApplication application;
    application.pitch = ZUV_TRY(check_text_length(pitch, 30, 600, "pitch"));
    for (const std::string& link : links) {
        const std::string_view trimmed = trim_white_space(link);
        if (!trimmed.empty()) {
            application.links.emplace_back(trimmed);
        }
    }
    // Counted after the blank ones are gone: five links of which two are blank leave three and
    // pass.
    if (application.links.size() > max_links) {
        return std::unexpected(make_validation_error("too-many", "links"));
    }
    for (const std::string& link : application.links) {
        // The prefix test must stay first: substr throws when the link is shorter than the prefix.
        if (!link.starts_with(link_prefix) ||
            !is_link_rest(std::string_view(link).substr(link_prefix.size()))) {
            return std::unexpected(make_validation_error("gecersiz", "links"));
        }
    }
    return application;
}

} // namespace zuv::site::commands
