#pragma once
// What the account commands send: their request bodies (written in the order declared here),
// the code-to-field tables that put the site's error codes under the form's fields, and the
// answer of site_logout.

#include <string>

#include "json/schema.hpp"
#include "site/client/site_response.hpp"

namespace zuv::site {

struct SignInBody {
    std::string email;
    std::string password;
    std::string locale;
};
constexpr auto json_schema(json::tag<SignInBody>) {
    using namespace json;
    using B = SignInBody;
    return record<B>("SignInBody", required("email", &B::email), required("password", &B::password),
                     required("locale", &B::locale));
}

struct SignUpBody {
    std::string name;
    std::string email;
    std::string password;
    std::string locale;
};
constexpr auto json_schema(json::tag<SignUpBody>) {
    using namespace json;
    using B = SignUpBody;
    return record<B>("SignUpBody", required("name", &B::name), required("email", &B::email),
                     required("password", &B::password), required("locale", &B::locale));
}

struct LocaleBody {
    std::string locale;
};
constexpr auto json_schema(json::tag<LocaleBody>) {
    return json::record<LocaleBody>("LocaleBody", json::required("locale", &LocaleBody::locale));
}

struct TokenBody {
    std::string token;
};
constexpr auto json_schema(json::tag<TokenBody>) {
    return json::record<TokenBody>("TokenBody", json::required("token", &TokenBody::token));
}

struct ForgotBody {
    std::string email;
    std::string locale;
};
constexpr auto json_schema(json::tag<ForgotBody>) {
    using namespace json;
    return record<ForgotBody>("ForgotBody", required("email", &ForgotBody::email),
                              required("locale", &ForgotBody::locale));
}

struct ResetBody {
    std::string token;
    std::string password;
};
constexpr auto json_schema(json::tag<ResetBody>) {
    using namespace json;
    return record<ResetBody>("ResetBody", required("token", &ResetBody::token),
                             required("password", &ResetBody::password));
}

// The bodies of api/account: {"action": "ad", "name"}, {"action": "dil", "locale"},
// {"action": "sifre", "current", "password"}, {"action": "cikis"}, {"action": "sil", "current"}.
// A member left empty is not sent (each action's checks keep its own members non-empty).
struct AccountBody {
    std::string action;
    std::string name = {};
    std::string locale = {};
    std::string current = {};
    std::string password = {};
};
constexpr auto json_schema(json::tag<AccountBody>) {
    using namespace json;
    using B = AccountBody;
    return record<B>("AccountBody", required("action", &B::action),
                     required("name", &B::name).omit_if_empty(),
                     required("locale", &B::locale).omit_if_empty(),
                     required("current", &B::current).omit_if_empty(),
                     required("password", &B::password).omit_if_empty());
}

// The site's codes that belong to a form field.
inline constexpr CodeField sign_up_fields[] = {
    {"zayif-sifre", "password"}, {"icerik", "name"}, {"ayrilmis", "name"}, {"kayitli", "email"}};
inline constexpr CodeField verify_fields[] = {{"baglanti-gecersiz", "token"}};
inline constexpr CodeField reset_fields[] = {{"zayif-sifre", "password"},
                                             {"baglanti-gecersiz", "token"}};
inline constexpr CodeField rename_fields[] = {
    {"icerik", "name"}, {"gecersiz", "name"}, {"ayrilmis", "name"}};
inline constexpr CodeField change_password_fields[] = {{"zayif-sifre", "next"}};

// The answer of site_logout: whether the site took the sign-out (or no longer knew the
// session).
struct LogoutResult {
    bool serverConfirmed = false;
    bool operator==(const LogoutResult&) const = default;
};
constexpr auto json_schema(json::tag<LogoutResult>) {
    return json::record<LogoutResult>(
        "LogoutResult", json::required("serverConfirmed", &LogoutResult::serverConfirmed));
}

} // namespace zuv::site
