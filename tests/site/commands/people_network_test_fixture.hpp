#pragma once
// A person of the people tests: the program on folders of its own, signed up at one fake site,
// calling commands through the headless harness's dispatcher.

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site::testing_people {

class SitePerson {
public:
    SitePerson(const zuv::testing::FakeSite& site, const std::filesystem::path& root,
               const std::string& name)
        : folder_(root / name) {
        std::filesystem::create_directories(folder_ / "home");
        app::SetupOptions options{.home = folder_ / "home", .data_dir = folder_ / "data"};
        options.peers.site = site.origin();
        const auto ready = app_.setup(options);
        EXPECT_TRUE(ready.has_value()) << ready.error();
    }

    shell::Answer call(const std::string& command,
                       const nlohmann::json& args = nlohmann::json::object()) {
        return app_.call(command, args);
    }

    // What the program emitted so far, oldest first.
    std::vector<shell::EmittedEvent> events() { return app_.shell().events(); }

    // The arguments as the page's text, as it stands (a repeated key included).
    shell::Answer call_text(const std::string& command, const std::string& args_text) {
        return app_.call_text(command, args_text);
    }

    // Signs up under this name; the new account's user id.
    std::string sign_up(const std::string& name) {
        const shell::Answer answer = call("site_register", {{"name", name},
                                                            {"email", lower(name) + "@example.com"},
                                                            {"password", "correct horse battery"},
                                                            {"locale", "en"}});
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer.ok ? answer.value().at("user").at("id").get<std::string>() : std::string();
    }

private:
    static std::string lower(std::string text) {
        for (char& c : text) {
            c = c == ' ' ? '.' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    }

    std::filesystem::path folder_;
    app::HeadlessApp app_;
};

// The targets of the requests the site received after the first `from`.
inline std::vector<std::string> targets_since(const zuv::testing::FakeSite& site,
                                              std::size_t from) {
    std::vector<std::string> targets = site.targets();
    return {targets.begin() + static_cast<std::ptrdiff_t>(std::min(from, targets.size())),
            targets.end()};
}

// One person's site commands against one fake site: what a call sent and what it answered.
class OnePersonSiteTest : public ::testing::Test {
protected:
    // The answer of a command that must fail, as the page holds it.
    nlohmann::json refusal(const std::string& command, const nlohmann::json& args) {
        const shell::Answer answer = me.call(command, args);
        EXPECT_FALSE(answer.ok) << command << " " << args.dump() << " " << answer.text;
        return answer.value();
    }

    // Expects the command to refuse with `error` and to send nothing.
    void expect_refused_unsent(const std::string& command, const nlohmann::json& args,
                               const nlohmann::json& error) {
        const std::size_t before = site.targets().size();
        EXPECT_EQ(refusal(command, args), error) << command << " " << args.dump();
        EXPECT_EQ(site.targets().size(), before) << command << " " << args.dump();
    }

    // The targets of what one command sent; its answer in `last`.
    std::vector<std::string> sent_by(const std::string& command, const nlohmann::json& args) {
        const std::size_t before = site.targets().size();
        last = me.call(command, args);
        return targets_since(site, before);
    }

    std::string last_body() const { return site.requests().back().body; }

    static nlohmann::json invalid(const std::string& field, const std::string& code = "gecersiz") {
        return {{"kind", "validation"}, {"code", code}, {"field", field}};
    }

    zuv::testing::TempDir root;
    zuv::testing::TempDir config;
    zuv::testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    zuv::testing::FakeSite site;
    SitePerson me{site, root.path(), "me"};
    shell::Answer last;
};

} // namespace zuv::site::testing_people
