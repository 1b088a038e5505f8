#pragma once
// The argument `action` of site_account_update: one change to the signed-in account, a JSON
// object tagged "action" (the tag anywhere in it, matched exactly) whose other keys are the
// variant's fields, all required texts taken as sent; keys of no field are ignored. The array
// form gives the tag, then the fields in order. Failures carry the decoder's messages, with
// the variants named "struct variant AccountAction::Rename" and so on.

#include <string>
#include <variant>

#include "json/schema.hpp"

namespace zuv::site {

struct RenameAction {
    std::string name;
};
struct LocaleAction {
    std::string locale;
};
struct ChangePasswordAction {
    std::string current;
    std::string next;
};
struct SignOutEverywhereAction {};
struct DeleteAction {
    std::string current; // the account's present password
};

constexpr auto json_schema(json::tag<RenameAction>) {
    return json::record<RenameAction>("AccountAction::Rename",
                                      json::required("name", &RenameAction::name));
}
constexpr auto json_schema(json::tag<LocaleAction>) {
    return json::record<LocaleAction>("AccountAction::Locale",
                                      json::required("locale", &LocaleAction::locale));
}
constexpr auto json_schema(json::tag<ChangePasswordAction>) {
    using namespace json;
    return record<ChangePasswordAction>("AccountAction::ChangePassword",
                                        required("current", &ChangePasswordAction::current),
                                        required("next", &ChangePasswordAction::next));
}
constexpr auto json_schema(json::tag<SignOutEverywhereAction>) {
    return json::record<SignOutEverywhereAction>("AccountAction::SignOutEverywhere");
}
constexpr auto json_schema(json::tag<DeleteAction>) {
    return json::record<DeleteAction>("AccountAction::Delete",
                                      json::required("current", &DeleteAction::current));
}

struct AccountAction : std::variant<RenameAction, LocaleAction, ChangePasswordAction,
                                    SignOutEverywhereAction, DeleteAction> {
    using variant::variant;
};

constexpr auto json_schema(json::tag<AccountAction>) {
    using namespace json;
    return tagged<AccountAction>("AccountAction", "action", alternative<RenameAction>("rename"),
                                 alternative<LocaleAction>("locale"),
                                 alternative<ChangePasswordAction>("changePassword"),
                                 alternative<SignOutEverywhereAction>("signOutEverywhere"),
                                 alternative<DeleteAction>("delete"));
}

} // namespace zuv::site
