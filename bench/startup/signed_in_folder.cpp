/*
 * Makes an account at the fake site over plain HTTP, confirms its address with the token from the
 * mail, and hands the session to the program's site client, which then asks for the user. The
 * order is fixed: sign-up yields the session cookie, and its mail is read for the confirmation.
 * The first step to fail ends the work with a text, and nothing done before it is undone.
 */
#include "signed_in_folder.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "config/app_context.hpp"
#include "platform/key_file_store.hpp"
#include "site/client/fetch_me.hpp"
#include "site/client/session_cookie.hpp"
#include "site/client/site_client.hpp"

namespace zuv::bench {
namespace {

constexpr std::string_view cookie_name = "zuv_session=";

// The session token of a reply's Set-Cookie header, or an empty text.
std::string session_token(const httplib::Result& reply) {
    if (!reply) {
        return {};
    }
    // Only the first Set-Cookie header is looked at; a missing one reads as empty text and fails
    // the prefix test below.
    const std::string cookie = reply->get_header_value("Set-Cookie");
    if (!cookie.starts_with(cookie_name)) {
        return {};
    }
    const std::string value = cookie.substr(cookie_name.size());
    // "zuv_session=abc; Path=/" gives "abc"; with no ';' the find gives npos and the whole rest is
    // taken.
    return value.substr(0, value.find(';'));
}

// The query value after "verify=" in the last verification mail.
std::string verification_token(testing::FakeSite& site) {
    const auto mails = site.outbox();
    if (mails.empty()) {
        return {};
    }
    const std::string& link = mails.back().link;
    const auto at = link.find("verify=");
    // 7 is the length of "verify="; everything after it is taken, so the token has to end the
    // link.
    return at == std::string::npos ? std::string() : link.substr(at + 7);
}

} // namespace

std::expected<void, std::string> sign_in_folder(testing::FakeSite& site,
                                                const std::filesystem::path& data_home,
                                                const std::filesystem::path& config_home) {
    httplib::Client http(site.origin());
    const nlohmann::json account = {{"name", "Ada Lovelace"},
                                    {"email", "ada@example.com"},
                                    {"password", "a quiet harbour at dawn"},
                                    {"locale", "en"}};
    const auto signed_up = http.Post("/api/auth/signup", account.dump(), "application/json");
    std::string token = session_token(signed_up);
    if (token.empty()) {
        return std::unexpected("the fake site made no session on sign-up");
    }
    // An empty token is posted as it is; any status but 200 then ends the sign-in.
    const nlohmann::json link = {{"token", verification_token(site)}};
    const auto verified = http.Post("/api/auth/verify", link.dump(), "application/json");
    if (!verified || verified->status != 200) {
        return std::unexpected("the fake site did not confirm the address");
    }

    auto client = site::create_site_client({
        .base_url = site.origin(),
        .data_dir = data_home / std::string(config::app_identifier),
        .keys = std::make_shared<platform::KeyFileStore>(config_home),
    });
    if (!client) {
        return std::unexpected(client.error());
    }
    (*client)->set_session(std::move(token), site::default_session_lifetime_s);
    // Needs the session set just before.
    if (auto me = site::fetch_signed_in_me(**client); !me) {
        return std::unexpected("api/me named no user");
    }
    return {};
}

} // namespace zuv::bench
