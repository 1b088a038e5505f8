#pragma once
// The program's people commands through the dispatcher of the headless harness, against the
// fake site: signing people up, calling a command, and what reached the site meanwhile.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site::people_testing {

class PeopleCommands : public ::testing::Test {
protected:
    PeopleCommands() {
        app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
        options.peers.site = site.origin();
        const auto ready = app.setup(options);
        EXPECT_TRUE(ready.has_value()) << ready.error();
    }

    shell::Answer call(const std::string& command,
                       const nlohmann::json& args = nlohmann::json::object()) {
        return app.call(command, args);
    }

    // A new account, signed in from now on; its user id.
    std::string sign_up(const std::string& email, const std::string& name = "Ada Lovelace") {
        const shell::Answer answer = call("site_register", {{"name", name},
                                                            {"email", email},
                                                            {"password", "correct horse battery"},
                                                            {"locale", "en"}});
        EXPECT_TRUE(answer.ok) << answer.text;
        return nlohmann::json::parse(answer.text).at("user").at("id").get<std::string>();
    }

    void sign_out() { EXPECT_TRUE(call("site_logout").ok); }

    // The requests the site received after the first `mark` ones.
    std::vector<testing::LoggedRequest> sent_since(std::size_t mark) const {
        const std::vector<testing::LoggedRequest> all = site.requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
    }
    std::size_t sent_count() const { return site.requests().size(); }

    // The answer's JSON: the value of a success, the rejection of a failure.
    static nlohmann::json value_of(const shell::Answer& answer) {
        return nlohmann::json::parse(answer.text);
    }

    std::vector<nlohmann::json> session_events() {
        std::vector<nlohmann::json> payloads;
        for (const shell::EmittedEvent& event : app.shell().events()) {
            if (event.event == "site-session") {
                payloads.push_back(nlohmann::json::parse(event.payload.text));
            }
        }
        return payloads;
    }

    testing::TempDir home;
    testing::TempDir data;
    testing::TempDir config;
    testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    testing::FakeSite site;
    app::HeadlessApp app;
};

// A request as the request core sends it: its method, its target, and for a POST or DELETE the
// site's origin; for a body its type and bytes; the session cookie when one is stored.
inline void expect_request(const testing::LoggedRequest& request, const std::string& method,
                           const std::string& target, const std::string& origin,
                           const std::optional<std::string>& body = std::nullopt,
                           const std::string& content_type = "application/json") {
    EXPECT_EQ(request.method, method);
    EXPECT_EQ(request.target, target);
    EXPECT_EQ(request.header("Accept"), "application/json") << target;
    EXPECT_EQ(request.header("Origin"),
              method == "GET" ? std::nullopt : std::optional<std::string>(origin))
        << target;
    if (body) {
        EXPECT_EQ(request.header("Content-Type"), content_type) << target;
        // Compared whole, printed only when short: a picture's bytes are many.
        EXPECT_TRUE(request.body == *body)
            << target << ": " << (request.body.size() < 2000 ? request.body : "(long body)");
    } else {
        EXPECT_EQ(request.header("Content-Type"), std::nullopt) << target;
        EXPECT_TRUE(request.body.empty()) << target;
    }
}

// `validation` with the code and the field, as the command's checks answer it.
inline nlohmann::json invalid(const std::string& code, const std::string& field) {
    return {{"kind", "validation"}, {"code", code}, {"field", field}};
}

inline const nlohmann::json signed_out = nlohmann::json::parse(R"({"kind":"unauthenticated"})");

// The dispatcher's refusal of the argument `key` before the command ran.
inline bool is_argument_error(const shell::Answer& answer, const std::string& key) {
    return !answer.ok && answer.text.starts_with("\"invalid args `" + key + "`");
}

inline std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

} // namespace zuv::site::people_testing
