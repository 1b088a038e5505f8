/*
 * Builds the JSON body of a member action from whichever variant it holds. `std::visit` passes the
 * variant to `body_of`, which picks the site's word and the fields to check by type, at compile
 * time. A failed check returns its refusal in place of the body.
 */
#include "site/manage/member_action_body.hpp"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "base/try.hpp"
#include "text/white_space.hpp"

namespace zuv::site::manage {
namespace {

constexpr std::size_t user_limit = 64;
constexpr std::int64_t all_permissions = 127;

// Written as explicit ASCII ranges, so the result does not depend on the locale and the bytes of
// any non-ASCII letter are refused.
bool is_user_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

std::expected<std::int64_t, SiteError> check_perms(std::int64_t perms) {
    if (perms < 0 || perms > all_permissions) {
        return std::unexpected(make_validation_error("gecersiz", "perms"));
    }
    return perms;
}

// The site's role word, or none for a role it does not know.
std::optional<std::string_view> site_role(std::string_view role) {
    // Both the interface's and the site's words are accepted, and the match is exact: "Member"
    // gives none.
    if (role == "uye" || role == "member") {
        return "uye";
    }
    if (role == "yonetici" || role == "moderator") {
        return "yonetici";
    }
    return std::nullopt;
}

template <class A>
constexpr std::string_view site_word() {
    if constexpr (std::is_same_v<A, AcceptAction>) {
        return "kabul";
    } else if constexpr (std::is_same_v<A, DeclineAction>) {
        return "reddet";
    } else if constexpr (std::is_same_v<A, InviteAction>) {
        return "davet";
    } else if constexpr (std::is_same_v<A, RemoveAction>) {
        return "at";
    } else if constexpr (std::is_same_v<A, BanAction>) {
        return "yasakla";
    } else if constexpr (std::is_same_v<A, UnbanAction>) {
        return "yasak-kaldir";
    } else if constexpr (std::is_same_v<A, RoleAction>) {
        return "rol";
    } else if constexpr (std::is_same_v<A, PermsAction>) {
        return "izin";
    } else if constexpr (std::is_same_v<A, TransferAction>) {
        return "devir";
    } else if constexpr (std::is_same_v<A, TransferCancelAction>) {
        return "devir-iptal";
    } else {
        // Makes a variant added without a word of its own fail to compile instead of being sent as
        // "devir-kabul".
        static_assert(std::is_same_v<A, TransferAcceptAction>);
        return "devir-kabul";
    }
}

template <class A>
std::expected<nlohmann::json, SiteError> body_of(const A& action) {
    nlohmann::json body = {{"action", site_word<A>()}};
    if constexpr (std::is_same_v<A, RoleAction>) {
        const std::optional<std::string_view> role = site_role(action.role);
        if (!role) {
            return std::unexpected(make_validation_error("gecersiz", "role"));
        }
        body["user"] = ZUV_TRY(check_member_user(action.user));
        body["role"] = *role;
        // A mask given with the plain member role is left out without being checked: "member" with
        // 500 is accepted and sends no "perms".
        if (*role == "yonetici" && action.perms) {
            body["perms"] = ZUV_TRY(check_perms(*action.perms));
        }
    } else if constexpr (std::is_same_v<A, PermsAction>) {
        body["user"] = ZUV_TRY(check_member_user(action.user));
        body["perms"] = ZUV_TRY(check_perms(action.perms));
    } else if constexpr (requires { action.user; }) {
        // Takes the remaining variants that name a person. It must stay after the two branches
        // above, whose types also have a `user`. The two transfer answers without one send
        // "action" alone.
        body["user"] = ZUV_TRY(check_member_user(action.user));
    }
    return body;
}

} // namespace

std::expected<std::string, SiteError> check_member_user(std::string_view user) {
    std::string_view rest = text::trim_white_space(user);
    // Trimming comes first, since white space in front would hide the "@". " @@ali " becomes
    // "ali", "@" alone becomes empty and is refused, and "@ ali" is refused for the space left
    // inside.
    while (rest.starts_with('@')) {
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.size() > user_limit || !std::ranges::all_of(rest, is_user_byte)) {
        return std::unexpected(make_validation_error("gecersiz", "user"));
    }
    return std::string(rest);
}

std::expected<nlohmann::json, SiteError> build_member_action_body(const MemberAction& action) {
    // The cast hands `std::visit` the plain `std::variant` that `MemberAction` derives from.
    return std::visit([](const auto& variant) { return body_of(variant); },
                      static_cast<const MemberAction::variant&>(action));
}

} // namespace zuv::site::manage
