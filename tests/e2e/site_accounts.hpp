#pragma once
// Accounts of the fake site for the tests that start the real program: one created through
// the page's bridge and confirmed with the mailed link, and a switch to another one.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "entry_page.hpp"
#include "page_steps.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/webdriver.hpp"

namespace zuv::testing {

inline constexpr char site_account_password[] = "a quiet harbour at dawn";

// Creates an account and confirms it; the program is then signed in as it. `id` receives the
// account's user id when asked for.
inline void register_verified(WebDriverSession& page, FakeSite& site, const std::string& name,
                              const std::string& email, std::string* id = nullptr) {
    const nlohmann::json signed_up = invoke_in_page(
        page, "site_register",
        {{"name", name}, {"email", email}, {"password", site_account_password}, {"locale", "en"}});
    ASSERT_EQ(signed_up.at("ok"), true) << signed_up.dump();
    if (id != nullptr) {
        *id = signed_up.at("value").at("user").at("id").get<std::string>();
    }
    ASSERT_FALSE(site.outbox().empty());
    const nlohmann::json verified =
        invoke_in_page(page, "site_verify_email", {{"link", site.outbox().back().link}});
    ASSERT_EQ(verified.at("ok"), true) << verified.dump();
}

// Bea joins, then Ada, who stays signed in; answers Bea's user id, and Ada's when asked for.
inline void register_bea_then_ada(WebDriverSession& page, FakeSite& site, std::string& bea_id,
                                  std::string* ada_id = nullptr) {
    ASSERT_NO_FATAL_FAILURE(register_verified(page, site, "Bea Novak", "bea@example.com", &bea_id));
    ASSERT_EQ(invoke_in_page(page, "site_logout").at("ok"), true);
    ASSERT_NO_FATAL_FAILURE(
        register_verified(page, site, "Ada Lovelace", "ada@example.com", ada_id));
}

// Ends the program's session, signs in as `email` and starts the page again with that session.
inline void sign_in_as(WebDriverSession& page, const std::string& email) {
    ASSERT_EQ(invoke_in_page(page, "site_logout").at("ok"), true);
    const nlohmann::json signed_in =
        invoke_in_page(page, "site_login",
                       {{"email", email}, {"password", site_account_password}, {"locale", "en"}});
    ASSERT_EQ(signed_in.at("ok"), true) << signed_in.dump();
    page.refresh();
    ASSERT_TRUE(page_says(page, main_frame_shown))
        << page.execute("return document.body.innerText;");
}

} // namespace zuv::testing
