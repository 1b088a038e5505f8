// The argument `action` of site_account_update as the page sends it: every decoding rule with
// the exact text of its failure, answered before any request.

#include <string>

#include <gtest/gtest.h>

#include "app/headless_app.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {

// Sends raw JSON texts as the action argument through the app's command call and checks the exact
// answer. A null reason means the text decodes; the command then goes on to its session check and,
// with nobody signed in, answers unauthenticated. Any other reason is the text at which decoding
// stops, behind a fixed prefix. Both outcomes are failed answers, so only their content tells them
// apart. One app and one site serve the whole table, which works because no row may sign in, send
// a request or emit an event, and that is checked once at the end.
struct ActionCase {
    const char* what;
    const char* action; // the argument's JSON text
    const char* reason; // the failure's reason; null: it decodes
};

// The tag is judged first wherever it stands: {"name":5,"action":"Rename"} fails on the tag, not
// on the name. Keys the chosen variant does not use are ignored whatever their type. In the array
// form the reported length leaves out the tag, so ["rename"] has length 0 and ["rename","x","y"]
// length 2, while [] has no tag at all and reports the missing action. Integers are quoted back as
// written, even -0 or beyond 64 bits, but 1e2 is shown as 100.0.
constexpr ActionCase action_cases[] = {
    {"a name of two blanks", R"({"action":"rename","name":"  "})", nullptr},
    {"the tag after the fields", R"({"current":"a","next":"b","action":"changePassword"})",
     nullptr},
    {"a locale with a name besides", R"({"action":"locale","locale":"tr","name":5})", nullptr},
    {"sign out everywhere with more keys", R"({"action":"signOutEverywhere","current":5})",
     nullptr},
    {"the array form", R"(["rename","x"])", nullptr},
    {"a tag in capitals", R"({"action":"Rename"})",
     "unknown variant `Rename`, expected one of `rename`, `locale`, `changePassword`, "
     "`signOutEverywhere`, `delete`"},
    {"the tag before a wrong field", R"({"name":5,"action":"Rename"})",
     "unknown variant `Rename`, expected one of `rename`, `locale`, `changePassword`, "
     "`signOutEverywhere`, `delete`"},
    {"no tag", R"({"name":"x"})", "missing field `action`"},
    {"the current password alone", R"({"action":"changePassword","current":"a"})",
     "missing field `next`"},
    {"neither password", R"({"action":"changePassword"})", "missing field `current`"},
    {"a null field", R"({"action":"delete","current":null})",
     "invalid type: null, expected a string"},
    {"an integer field", R"({"action":"rename","name":5})",
     "invalid type: integer `5`, expected a string"},
    {"a negative integer field", R"({"action":"rename","name":-5})",
     "invalid type: integer `-5`, expected a string"},
    {"an integer beyond 64 bits", R"({"action":"rename","name":18446744073709551616})",
     "invalid type: integer `18446744073709551616`, expected a string"},
    {"a negative zero", R"({"action":"rename","name":-0})",
     "invalid type: integer `-0`, expected a string"},
    {"a fraction", R"({"action":"rename","name":1.5})",
     "invalid type: floating point `1.5`, expected a string"},
    {"an exponent", R"({"action":"rename","name":1e2})",
     "invalid type: floating point `100.0`, expected a string"},
    {"a boolean", R"({"action":"rename","name":true})",
     "invalid type: boolean `true`, expected a string"},
    {"a list", R"({"action":"rename","name":[]})", "invalid type: sequence, expected a string"},
    {"a map", R"({"action":"rename","name":{}})", "invalid type: map, expected a string"},
    {"a tag that is a number", R"({"action":7})",
     "invalid type: integer `7`, expected variant identifier"},
    {"a string", R"("rename")",
     "invalid type: string \"rename\", expected internally tagged enum AccountAction"},
    {"a string with quotes and a line break", R"("a\"b\\c\n")",
     "invalid type: string \"a\\\"b\\\\c\\n\", expected internally tagged enum AccountAction"},
    {"null", "null", "invalid type: null, expected internally tagged enum AccountAction"},
    {"a number", "1e2",
     "invalid type: floating point `100.0`, expected internally tagged enum AccountAction"},
    {"an array of the tag alone", R"(["rename"])",
     "invalid length 0, expected struct variant AccountAction::Rename with 1 element"},
    {"an array one short", R"(["changePassword","a"])",
     "invalid length 1, expected struct variant AccountAction::ChangePassword with 2 elements"},
    {"an array one long", R"(["rename","x","y"])",
     "invalid length 2, expected 1 element in sequence"},
    {"an array two long", R"(["changePassword","a","b","c","d"])",
     "invalid length 4, expected 2 elements in sequence"},
    {"sign out everywhere with an element", R"(["signOutEverywhere","x"])",
     "invalid length 1, expected 0 elements in sequence"},
    {"an array field of the wrong type", R"(["delete",5])",
     "invalid type: integer `5`, expected a string"},
    {"the empty array", "[]", "missing field `action`"},
};

TEST(AccountActionArgument, DecodesOrFailsWithTheDecodersText) {
    testing::TempDir home;
    testing::TempDir data;
    testing::TempDir config;
    // Set before the app is created, so that setup already finds the temporary configuration
    // folder. It has to follow config, whose path it uses.
    testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    testing::FakeSite site;
    app::HeadlessApp app;
    app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
    // Points the app at the fake site, whose request log later shows that nothing was sent.
    options.peers.site = site.origin();
    ASSERT_TRUE(app.setup(options));

    for (const ActionCase& c : action_cases) {
        // The text is joined by hand because the spelling matters: passing it through a JSON value
        // first could turn 1e2 or -0 into another form. The row {"action":"Rename"} is sent as
        // {"action":{"action":"Rename"}}.
        const shell::Answer answer =
            app.call_text("site_account_update", std::string(R"({"action":)") + c.action + "}");
        EXPECT_FALSE(answer.ok) << c.what;
        if (c.reason == nullptr) {
            // Decoded: the job runs and finds nobody signed in.
            EXPECT_EQ(answer.text, R"({"kind":"unauthenticated"})") << c.what;
        } else {
            // The parsed value is compared, not the text: the failure is a JSON string, and its
            // raw text would carry quotes and escapes of its own.
            EXPECT_EQ(answer.value(),
                      std::string("invalid args `action` for command `site_account_update`: ") +
                          c.reason)
                << c.what;
        }
    }
    // Leaving the argument out is a different failure from sending a wrong one: the prefix is the
    // same, but the reason names the missing key.
    const shell::Answer absent = app.call("site_account_update");
    EXPECT_EQ(absent.value(), "invalid args `action` for command `site_account_update`: command "
                              "site_account_update missing required key action");
    // The log covers the whole table and the call without the argument.
    EXPECT_TRUE(site.requests().empty());
    EXPECT_TRUE(app.shell().events().empty());
}

} // namespace
} // namespace zuv::site
