// The account commands through the dispatcher of the headless harness against the fake site:
// what each sends (the site's request log), what it answers, what it stores and when it tells
// the page "site-session".

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "platform/key_file_store.hpp"
#include "site/client/session_file.hpp"
#include "site/client/site_client.hpp"
#include "support/child_process.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::site {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Runs the account commands of a headless app against a fake site and looks at four things: the
// logged requests, the answer, the session file on disk and the "site-session" events. The fixture
// gives each test fresh folders, a site and a started app; sign_up is the usual first step, and
// later calls work with the session it leaves. As sign_up adds requests and events of its own,
// tests take their counts just before the step they examine. The password shared here has 21
// characters, enough for the program's minimum of 15.
constexpr char password[] = "correct horse battery";

// The program on fresh folders, its site the fake one.
class AccountCommands : public ::testing::Test {
protected:
    // The members declared further down are initialised before this body runs, so the folders, the
    // variable and the site exist when start uses them.
    AccountCommands() { start(); }

    // May be called again to restart on the same folders. The assignment makes the new app before
    // it lets an old one go, so a caller that restarts resets app first.
    void start() {
        app = std::make_unique<app::HeadlessApp>();
        app::SetupOptions options{.home = home.path(), .data_dir = data.path()};
        // The origin is read once, here; a site put in place later is reached only after another
        // start.
        options.peers.site = site->origin();
        const auto ready = app->setup(options);
        // The message is evaluated only when the check fails, so error() is not called on a setup
        // that worked.
        EXPECT_TRUE(ready.has_value()) << ready.error();
    }

    // Returns once the answer is there; a test that needs a command still in flight uses app->send
    // instead.
    shell::Answer call(const std::string& command, const json& args = json::object()) {
        return app->call(command, args);
    }

    // Leaves the app signed in as the new user. The address must be new to the site, which refuses
    // a known one with a conflict. A failure is reported, but the calling test goes on.
    shell::Answer sign_up(const std::string& email, const std::string& name = "Ada Lovelace") {
        const shell::Answer answer =
            call("site_register",
                 {{"name", name}, {"email", email}, {"password", password}, {"locale", "en"}});
        EXPECT_TRUE(answer.ok) << answer.text;
        return answer;
    }

    // The "site-session" payloads emitted so far, as the page received them.
    std::vector<json> session_events() const {
        std::vector<json> payloads;
        for (const shell::EmittedEvent& event : app->shell().events()) {
            // Stands before the filter, so it holds for events of any name.
            EXPECT_EQ(event.window, "main");
            if (event.event == "site-session") {
                payloads.push_back(json::parse(event.payload.text));
            }
        }
        return payloads;
    }

    // The session file as the next start would read it.
    std::optional<Stored> stored_session() const {
        // Opens its own key store on the same configuration folder, so the check rests on what is
        // on disk and not on the app's memory. An empty result is how the tests recognise that no
        // session is kept.
        platform::KeyFileStore keys(config.path());
        return load_session(session_file_path(data.path()), keys, system_now_ms());
    }

    // A rejection as the page holds it (rejections are written from their generic form).
    static json rejection(const shell::Answer& answer) {
        // Callers compare the parsed value, so the key order in their expected JSON does not
        // matter.
        EXPECT_FALSE(answer.ok) << answer.text;
        return answer.value();
    }

    // Keeps the order of the log. It needs a live site: after site.reset() the pointer is null.
    std::vector<testing::LoggedRequest> requests_to(const std::string& path) const {
        std::vector<testing::LoggedRequest> found;
        for (const testing::LoggedRequest& request : site->requests()) {
            if (request.path() == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    std::string last_body(const std::string& path) const {
        const auto sent = requests_to(path);
        // The words in place of a missing request make a failed comparison readable, and they
        // differ from the empty body that a sign-out really sends.
        return sent.empty() ? std::string("(nothing sent)") : sent.back().body;
    }

    // The link of the last mail of this kind.
    std::string mailed_link(const std::string& kind) const {
        // Each match overwrites the one before, so the last mail wins; without a match the link
        // stays empty.
        std::string link;
        for (const testing::SentMail& mail : site->outbox()) {
            if (mail.kind == kind) {
                link = mail.link;
            }
        }
        return link;
    }

    testing::TempDir home;
    testing::TempDir data;
    // Declared after config because its initialiser uses that folder's path.
    testing::TempDir config;
    // The sealing key comes from here, never from the user's own configuration.
    testing::ScopedEnv config_home{"XDG_CONFIG_HOME", config.path().string()};
    // Held by pointer so that a test can take the site down or replace it while the fixture lives.
    std::unique_ptr<testing::FakeSite> site = std::make_unique<testing::FakeSite>();
    // Declared last and therefore destroyed first, while the site and the folders still exist.
    std::unique_ptr<app::HeadlessApp> app;
};

TEST_F(AccountCommands, SignUpStoresTheSessionAndTellsThePageOnce) {
    // The blanks around name and address and the capital letters are there to be cleaned: the
    // request body and the answer below must both show the tidy form.
    const shell::Answer answer = call("site_register", {{"name", "  Ada Lovelace "},
                                                        {"email", " Ada@Example.com "},
                                                        {"password", password},
                                                        {"locale", "en"}});
    ASSERT_TRUE(answer.ok) << answer.text;
    const json me = answer.value();
    EXPECT_EQ(me.at("user").at("email"), "ada@example.com");
    EXPECT_EQ(me.at("user").at("name"), "Ada Lovelace");
    EXPECT_EQ(me.at("user").at("emailVerified"), false);
    EXPECT_EQ(me.at("config").at("plans").size(), 3U); // plus, pro and max

    const std::vector<testing::LoggedRequest> sent = site->requests();
    // The sign-up is followed by a read of the account, made with the session just received.
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/api/auth/signup");
    // Compared as text, so the order of the keys is fixed too.
    EXPECT_EQ(sent[0].body, R"({"name":"Ada Lovelace","email":"ada@example.com","password":")" +
                                std::string(password) + R"(","locale":"en"})");
    // There is no session yet, so the sign-up must go out without a cookie.
    EXPECT_FALSE(sent[0].header("Cookie").has_value());
    std::vector<std::string> names;
    for (const auto& [name, value] : sent[0].headers) {
        names.push_back(name);
    }
    // Stops here if headers are missing, because front() on an empty list is undefined.
    ASSERT_GE(names.size(), 4U) << ::testing::PrintToString(names);
    // As sent: the host first, the request core's own in its order.
    EXPECT_EQ(names.front(), "Host") << ::testing::PrintToString(names);
    // A name that is not found gives the length of the list, which is greater than any real
    // position. The order checks alone would not notice a missing Origin; the check of its value
    // does.
    const auto at = [&](const char* name) {
        return std::ranges::find(names, name) - names.begin();
    };
    EXPECT_LT(at("Accept"), at("Content-Type"));
    EXPECT_LT(at("Content-Type"), at("Origin"));
    EXPECT_EQ(sent[0].header("origin"), site->origin());
    EXPECT_EQ(sent[1].method, "GET");
    EXPECT_EQ(sent[1].target, "/api/me");

    const std::optional<Stored> stored = stored_session();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(is_session_token(stored->token));
    // Ties the file to the exchange: the token on disk is the one the second request carried.
    EXPECT_EQ(sent[1].header("Cookie"), "zuv_session=" + stored->token);
    ASSERT_TRUE(stored->user.has_value());
    EXPECT_EQ(stored->user->email, "ada@example.com");

    const std::vector<json> events = session_events();
    // One event for the whole sign-up, although two requests were made.
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].at("signedIn"), true);
    EXPECT_EQ(events[0].at("user"), me.at("user"));
    EXPECT_EQ(call("site_session").value().at("user"), me.at("user"));
}

TEST_F(AccountCommands, SignInWithAWrongPasswordTellsNothing) {
    sign_up("ada@example.com");
    ASSERT_EQ(call("site_logout").text, R"({"serverConfirmed":true})");
    // Signing up and signing out have each told the page already, so the count starts from here.
    const std::size_t events = session_events().size();

    const shell::Answer wrong =
        call("site_login", {{"email", "ada@example.com"}, {"password", "not the password"}});
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(rejection(wrong), json::parse(R"({"kind":"wrongCredentials"})"));
    EXPECT_EQ(session_events().size(), events);
    EXPECT_FALSE(call("site_session").value().at("signedIn"));

    // Capitals in the address do not matter, because it is lower-cased before it is sent.
    const shell::Answer right =
        call("site_login", {{"email", "ADA@example.com"}, {"password", password}});
    ASSERT_TRUE(right.ok) << right.text;
    EXPECT_EQ(right.value().at("user").at("email"), "ada@example.com");
    EXPECT_EQ(session_events().size(), events + 1);
}

TEST_F(AccountCommands, RepeatedFailedSignInsAreAskedToWait) {
    sign_up("ada@example.com");
    ASSERT_TRUE(call("site_logout").ok);
    const json wrong = {{"email", "ada@example.com"}, {"password", "not the password"}};
    // Five failures are still answered as wrong credentials; the limit shows at the sixth attempt.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rejection(call("site_login", wrong)),
                  json::parse(R"({"kind":"wrongCredentials"})"))
            << i;
    }
    // This attempt has the right password, so the refusal can come only from the limit and not
    // from the credentials.
    const json limited =
        call("site_login", {{"email", "ada@example.com"}, {"password", password}}).value();
    EXPECT_EQ(limited.at("kind"), "rateLimited");
    EXPECT_GE(limited.at("retryAfter").get<int>(), 1);
    EXPECT_LE(limited.at("retryAfter").get<int>(), 60);
}

TEST_F(AccountCommands, AFailedCheckSendsNothingAndReportsTheFirstFailure) {
    struct Case {
        const char* command;
        json args;
        const char* answer;
    };
    // Several rows are wrong in more than one place to fix the order of the checks: name, then
    // address, then password. The first row breaks all three and reports only the name. The reset
    // row passes a bare token of 64 digits, so it gets as far as its 14-character password. The
    // last row already fails while its arguments are decoded, which is why its answer is a plain
    // string and not an object.
    const Case cases[] = {
        {"site_register",
         {{"name", "A"}, {"email", "not an address"}, {"password", "x"}},
         R"({"kind":"validation","code":"too-short","field":"name"})"},
        {"site_register",
         {{"name", "Ada"}, {"email", "ada@example"}, {"password", "x"}},
         R"({"kind":"validation","code":"email","field":"email"})"},
        {"site_register",
         {{"name", "Ada"}, {"email", "ada@example.com"}, {"password", "ADA@EXAMPLE.COM"}},
         R"({"kind":"validation","code":"zayif-sifre","field":"password"})"},
        {"site_login",
         {{"email", " "}, {"password", ""}},
         R"({"kind":"validation","code":"required","field":"email"})"},
        {"site_login",
         {{"email", "ada@example.com"}, {"password", ""}},
         R"({"kind":"validation","code":"required","field":"password"})"},
        {"site_login",
         {{"email", "ada@example.com"}, {"password", std::string(201, 'p')}},
         R"({"kind":"validation","code":"too-long","field":"password"})"},
        {"site_forgot_password",
         {{"email", "@example.com"}},
         R"({"kind":"validation","code":"email","field":"email"})"},
        {"site_verify_email",
         {{"link", "https://site.example/dogrula?verify=abc"}},
         R"({"kind":"validation","code":"baglanti-gecersiz","field":"token"})"},
        {"site_reset_password",
         {{"link", std::string(64, 'a')}, {"password", "fourteen chars"}},
         R"({"kind":"validation","code":"zayif-sifre","field":"password"})"},
        {"site_register",
         {{"name", "Ada"}, {"email", nullptr}},
         R"("invalid args `email` for command `site_register`: invalid type: null, expected a string")"},
    };
    for (const Case& c : cases) {
        const shell::Answer answer = call(c.command, c.args);
        EXPECT_FALSE(answer.ok) << c.command;
        EXPECT_EQ(rejection(answer), json::parse(c.answer)) << c.command << " " << c.args.dump();
    }
    EXPECT_TRUE(site->requests().empty());
    EXPECT_TRUE(session_events().empty());
}

TEST_F(AccountCommands, TheSitesOwnRefusalsComeWithTheirFields) {
    sign_up("ada@example.com");
    // The new password meets the program's own rules, so the request goes out and it is the site
    // that refuses the known address.
    const shell::Answer known = call("site_register", {{"name", "Another Ada"},
                                                       {"email", "ada@example.com"},
                                                       {"password", "another fine password"}});
    EXPECT_EQ(rejection(known),
              json::parse(R"({"kind":"conflict","code":"kayitli","field":"email"})"));
    // Long enough for the program, a common password for the site.
    const shell::Answer common =
        call("site_register",
             {{"name", "Grace"}, {"email", "grace@example.com"}, {"password", "password12345678"}});
    // The site's refusal has the same shape, code and field as the program's own check of a weak
    // password.
    EXPECT_EQ(rejection(common),
              json::parse(R"({"kind":"validation","code":"zayif-sifre","field":"password"})"));
    // The session of the first sign-up stands.
    EXPECT_EQ(call("site_session").value().at("user").at("email"), "ada@example.com");
}

TEST_F(AccountCommands, TheMailLanguageIsEnglishOnlyForExactlyEn) {
    // Null stands for leaving the argument out, not for sending null.
    const std::pair<json, const char*> cases[] = {
        {"en", "en"}, {nullptr, "tr"}, {"EN", "tr"}, {"en-GB", "tr"}, {"", "tr"}};
    int n = 0;
    for (const auto& [locale, sent] : cases) {
        // A new address for each row, because five failures on one address lead to rateLimited and
        // this test makes six failed sign-ins in all.
        const std::string email = "nobody" + std::to_string(++n) + "@example.com";
        json args = {{"email", email}, {"password", password}};
        if (!locale.is_null()) {
            args["locale"] = locale;
        }
        // No such account exists, so the sign-in fails; what counts is the body that was sent.
        EXPECT_FALSE(call("site_login", args).ok);
        EXPECT_EQ(last_body("/api/auth/login"), R"({"email":")" + email + R"(","password":")" +
                                                    password + R"(","locale":")" + sent + "\"}")
            << locale.dump();
    }
    // A password of one letter still reaches the site, since the minimum length applies to new
    // passwords only.
    EXPECT_EQ(rejection(call("site_login", {{"email", "x@example.com"}, {"password", "p"}})),
              json::parse(R"({"kind":"wrongCredentials"})"));
    EXPECT_EQ(last_body("/api/auth/login"),
              R"({"email":"x@example.com","password":"p","locale":"tr"})");
}

TEST_F(AccountCommands, SignOutEndsTheLocalSessionWhateverTheSiteSays) {
    struct Case {
        const char* what;
        bool signed_in;
        std::optional<int> forced_status;
        bool unreachable;
        const char* answer;
    };
    // The answer tells whether the session is known to be over at the site. Having none, or a 401
    // for one the site has forgotten, counts as confirmed; a 500 or no connection does not. The
    // local session ends in all of these rows.
    const Case cases[] = {
        {"no session", false, std::nullopt, false, R"({"serverConfirmed":true})"},
        {"the site signs out", true, std::nullopt, false, R"({"serverConfirmed":true})"},
        {"the site no longer knew it", true, 401, false, R"({"serverConfirmed":true})"},
        {"the site fails", true, 500, false, R"({"serverConfirmed":false})"},
        {"no site to reach", true, std::nullopt, true, R"({"serverConfirmed":false})"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        site = std::make_unique<testing::FakeSite>();
        // The old app goes before the stored data is deleted, so the two never work on the folder
        // at the same time.
        app.reset();
        // Removes what an earlier row stored there, so the next app starts without a session.
        std::filesystem::remove_all(data.path() / "site");
        start();
        if (c.signed_in) {
            sign_up("ada" + std::to_string(++n) + "@example.com");
        }
        if (c.forced_status) {
            // Set only after the sign-up and only for the sign-out path. Both forced rows send the
            // same body, so the status alone decides the answer.
            site->force("/api/auth/logout",
                        {.status = *c.forced_status, .body = R"({"error":"oturum"})"});
        }
        // Taken while the site surely exists, because the next step may remove it.
        const std::size_t sent_before = site->requests().size();
        const std::size_t events_before = session_events().size();
        if (c.unreachable) {
            // With the fake site destroyed, nothing answers at the origin the app was started
            // with.
            site.reset();
        }
        EXPECT_EQ(call("site_logout").text, c.answer);
        EXPECT_EQ(call("site_session").value().at("signedIn"), false);
        EXPECT_FALSE(stored_session().has_value());
        // Ending a session is told once; signing out without one changes nothing and stays silent.
        EXPECT_EQ(session_events().size(), events_before + (c.signed_in ? 1 : 0));
        if (!c.signed_in) {
            // The site is still there at this point: the only unreachable row is a signed-in one.
            EXPECT_EQ(site->requests().size(), sent_before);
        } else if (site) {
            const auto logout = requests_to("/api/auth/logout");
            ASSERT_EQ(logout.size(), 1U);
            EXPECT_TRUE(logout[0].header("Cookie").has_value());
            EXPECT_EQ(logout[0].body, "");
        }
    }
    // The last row left the pointer null, so a site is put back before the fixture ends.
    site = std::make_unique<testing::FakeSite>();
}

TEST_F(AccountCommands, SignedInOnlyCommandsSendNothingWithoutASession) {
    EXPECT_EQ(rejection(call("site_resend_verification", {{"locale", "en"}})),
              json::parse(R"({"kind":"unauthenticated"})"));
    // Before any check of the action.
    EXPECT_EQ(rejection(call(
                  "site_account_update",
                  {{"action", {{"action", "changePassword"}, {"current", ""}, {"next", "x"}}}})),
              json::parse(R"({"kind":"unauthenticated"})"));
    EXPECT_TRUE(site->requests().empty());
    EXPECT_TRUE(session_events().empty());
    // Reading the account needs no session: the site answers nobody.
    const shell::Answer me = call("site_me");
    ASSERT_TRUE(me.ok) << me.text;
    EXPECT_TRUE(me.value().at("user").is_null());
    // This is the first request of the whole test, as the two refused commands sent none.
    ASSERT_EQ(site->requests().size(), 1U);
    EXPECT_FALSE(site->requests()[0].header("Cookie").has_value());
    EXPECT_TRUE(session_events().empty());
}

TEST_F(AccountCommands, VerificationTakesTheTokenAfterTheLastParameter) {
    sign_up("ada@example.com");
    ASSERT_TRUE(call("site_resend_verification", {{"locale", "en"}}).ok);
    EXPECT_EQ(last_body("/api/auth/send-verification"), R"({"locale":"en"})");
    const std::string link = mailed_link("verify");
    // Takes what follows the last "=" of the link, to compare with the token the program finds by
    // itself.
    const std::string token = link.substr(link.rfind('=') + 1);
    const std::size_t events = session_events().size();

    // The older link is well formed too, with its 64 zeros, so only a search from the end finds
    // the right token.
    const std::string pasted =
        "old: " + site->origin() + "/dogrula?verify=" + std::string(64, '0') + " new: " + link;
    const shell::Answer verified = call("site_verify_email", {{"link", pasted}});
    ASSERT_TRUE(verified.ok) << verified.text;
    EXPECT_EQ(last_body("/api/auth/verify"), R"({"token":")" + token + "\"}");
    EXPECT_EQ(verified.value().at("user").at("emailVerified"), true);
    const std::vector<json> after = session_events();
    // The user was signed in before and still is, but the page has to hear of the verified
    // address.
    ASSERT_EQ(after.size(), events + 1);
    EXPECT_EQ(after.back().at("user").at("emailVerified"), true);
    // Both the session and its user are optional, and the next line dereferences both.
    ASSERT_TRUE(stored_session() && stored_session()->user);
    EXPECT_TRUE(stored_session()->user->emailVerified);

    // A used link is the site's to refuse.
    EXPECT_EQ(rejection(call("site_verify_email", {{"link", link}})),
              json::parse(R"({"kind":"validation","code":"baglanti-gecersiz","field":"token"})"));
}

TEST_F(AccountCommands, AResetSetsThePasswordAndEndsTheSessions) {
    sign_up("ada@example.com");
    // The command has nothing to report, so its answer is JSON null. No locale is given, which is
    // why the body below says "tr".
    ASSERT_EQ(call("site_forgot_password", {{"email", " ADA@example.com"}}).text, "null");
    EXPECT_EQ(last_body("/api/auth/forgot"), R"({"email":"ada@example.com","locale":"tr"})");
    const std::string link = mailed_link("reset");
    // Without a mail the link would be empty, and the search below would then quietly give an
    // empty token.
    ASSERT_FALSE(link.empty());
    const std::string token = link.substr(link.rfind('=') + 1);

    // Fifteen times the same letter passes here; the site has its own test.
    EXPECT_EQ(rejection(call("site_reset_password",
                             {{"link", link}, {"password", std::string(15, 'z')}})),
              json::parse(R"({"kind":"validation","code":"zayif-sifre","field":"password"})"));
    EXPECT_EQ(last_body("/api/auth/reset"),
              R"({"token":")" + token + R"(","password":")" + std::string(15, 'z') + "\"}");
    const std::string fresh = "a brand new secret";
    // The same link works after the refusal above, so a refused password does not use it up. The
    // blanks around the link are dropped.
    ASSERT_EQ(call("site_reset_password", {{"link", "  " + link + "  "}, {"password", fresh}}).text,
              "null");

    // The site ended the stored session: the next read of the account forgets it.
    const std::size_t events = session_events().size();
    const shell::Answer me = call("site_me");
    ASSERT_TRUE(me.ok) << me.text;
    EXPECT_TRUE(me.value().at("user").is_null());
    // Reading the account is what reveals the lost session, so this one call has to tell the page.
    ASSERT_EQ(session_events().size(), events + 1);
    EXPECT_EQ(session_events().back().at("signedIn"), false);
    EXPECT_FALSE(stored_session().has_value());

    // The old password must fail as well as the new one work; either check alone would not show
    // that it was replaced.
    EXPECT_EQ(rejection(call("site_login", {{"email", "ada@example.com"}, {"password", password}})),
              json::parse(R"({"kind":"wrongCredentials"})"));
    EXPECT_TRUE(call("site_login", {{"email", "ada@example.com"}, {"password", fresh}}).ok);
}

TEST_F(AccountCommands, EachAccountActionSendsItsBody) {
    struct Case {
        json action;
        std::string body;
        bool signed_out_after;
    };
    const std::string current = password;
    // The page and the site use different names: changePassword goes out as "sifre", and its field
    // next as "password". The values are cleaned on the way, so the name loses its blanks and "EN"
    // becomes "tr". Only signing out everywhere and deleting the account leave nobody signed in.
    const Case cases[] = {
        {{{"action", "rename"}, {"name", "  Grace Hopper "}},
         R"({"action":"ad","name":"Grace Hopper"})",
         false},
        {{{"action", "locale"}, {"locale", "en"}}, R"({"action":"dil","locale":"en"})", false},
        {{{"action", "locale"}, {"locale", "EN"}}, R"({"action":"dil","locale":"tr"})", false},
        {{{"action", "changePassword"}, {"current", current}, {"next", "another long secret"}},
         R"({"action":"sifre","current":")" + current + R"(","password":"another long secret"})",
         false},
        {{{"action", "signOutEverywhere"}}, R"({"action":"cikis"})", true},
        {{{"action", "delete"}, {"current", current}},
         R"({"action":"sil","current":")" + current + "\"}",
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.dump());
        // A new user for each row, because earlier rows change the password or remove the account.
        sign_up("user" + std::to_string(++n) + "@example.com");
        const std::size_t events = session_events().size();
        const shell::Answer answer = call("site_account_update", {{"action", c.action}});
        ASSERT_TRUE(answer.ok) << answer.text;
        EXPECT_EQ(last_body("/api/account"), c.body);
        EXPECT_EQ(answer.value().at("user").is_null(), c.signed_out_after);
        EXPECT_EQ(call("site_session").value().at("signedIn"), !c.signed_out_after);
        if (c.signed_out_after) {
            ASSERT_EQ(session_events().size(), events + 1);
            // The outer parentheses are needed: the commas between the braces would otherwise
            // split the macro's arguments.
            EXPECT_EQ(session_events().back(),
                      (json{{"signedIn", false}, {"user", nullptr}, {"protected", true}}));
        }
    }
}

TEST_F(AccountCommands, AnAccountChangeIsCheckedAgainstTheSignedInUser) {
    // The local part has 18 characters, over the minimum of 15, so the row that uses it in
    // capitals as a password can be refused only for matching the address.
    sign_up("averylonglocalpart@example.com");
    const std::size_t sent = site->requests().size();
    struct Case {
        json action;
        const char* answer;
    };
    // The second row has both passwords wrong and reports the present one first. In the third any
    // present password that is not empty will do, since whether it is right is for the site to
    // say.
    const Case cases[] = {
        {{{"action", "rename"}, {"name", " G "}},
         R"({"kind":"validation","code":"too-short","field":"name"})"},
        {{{"action", "changePassword"}, {"current", ""}, {"next", "x"}},
         R"({"kind":"validation","code":"required","field":"current"})"},
        {{{"action", "changePassword"}, {"current", "x"}, {"next", "AVERYLONGLOCALPART"}},
         R"({"kind":"validation","code":"zayif-sifre","field":"next"})"},
        {{{"action", "delete"}, {"current", ""}},
         R"({"kind":"validation","code":"required","field":"current"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rejection(call("site_account_update", {{"action", c.action}})),
                  json::parse(c.answer))
            << c.action.dump();
    }
    // None of the rows reached the site; the count still includes the sign-up.
    EXPECT_EQ(site->requests().size(), sent);
    // The site's own refusal of a wrong present password.
    EXPECT_EQ(
        rejection(call("site_account_update",
                       {{"action", {{"action", "delete"}, {"current", "not the password"}}}})),
        json::parse(R"({"kind":"wrongCredentials"})"));
    // A refused deletion must not cost the user the session.
    EXPECT_TRUE(call("site_session").value().at("signedIn"));
}

TEST_F(AccountCommands, ALateReplyAboutAnEarlierSessionLeavesTheNewUserAlone) {
    // Bob's account has to exist beforehand, so that he can sign in later while Ada's reply is
    // held back.
    sign_up("bob@example.com", "Bob");
    ASSERT_TRUE(call("site_logout").ok);
    sign_up("ada@example.com", "Ada");
    // Kept as a copy, because the file will hold another token by the end.
    const std::string ada_token = stored_session()->token;

    // The next api/me (sent with Ada's session) answers Ada, but only once let go.
    site->force(
        "/api/me",
        {.body = R"({"user":{"id":"ua","name":"Ada","email":"ada@example.com"}})", .delay = 30s});
    // Counted before sending, so the wait below is for this very request and not for the reads
    // made by the sign-ups.
    const std::size_t asked = site->count_of("/api/me");
    // Sent without waiting: call would not return until the held reply was let go.
    std::future<shell::Answer> late = app->send("site_me", shell::JsonArgs{"{}"});
    // Bob may sign in only after this request has arrived. Otherwise it might go out with his
    // session, and there would be no late reply to test.
    ASSERT_TRUE(testing::eventually([&] { return site->count_of("/api/me") == asked + 1; }, 5s));
    EXPECT_EQ(site->requests().back().header("Cookie"), "zuv_session=" + ada_token);

    // Bob's sign-in completes while Ada's reply is still held, since only one read was forced to
    // wait.
    const shell::Answer bob =
        call("site_login", {{"email", "bob@example.com"}, {"password", password}});
    ASSERT_TRUE(bob.ok) << bob.text;
    // Confirms the order the test depends on: the earlier command is still unanswered when Bob is
    // already signed in.
    EXPECT_EQ(late.wait_for(0s), std::future_status::timeout);
    site->release_delays();
    const shell::Answer ada = late.get();
    ASSERT_TRUE(ada.ok) << ada.text;
    // The late caller still gets the answer to its own question; the reply just must not touch the
    // current session.
    EXPECT_EQ(ada.value().at("user").at("name"), "Ada");

    EXPECT_EQ(call("site_session").value().at("user").at("name"), "Bob");
    // The file is checked besides the app's own state, because a late write would bring Ada back
    // at the next start.
    ASSERT_TRUE(stored_session() && stored_session()->user);
    EXPECT_EQ(stored_session()->user->name, "Bob");
    EXPECT_NE(stored_session()->token, ada_token);
}

} // namespace
} // namespace zuv::site
