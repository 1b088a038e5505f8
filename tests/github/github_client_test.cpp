// The GitHub client against a fake REST API on 127.0.0.1: headers, the body cap, the time
// budget, the redirect rule and transport failures.

#include <atomic>

#include <gtest/gtest.h>

#include "support/fake_github.hpp"
#include "github/github_client.hpp"
#include "url/url.hpp"

namespace zuv::github {
namespace {

using namespace std::chrono_literals;
using zuv::testing::CannedAnswer;
using zuv::testing::FakeGithub;

// A steady clock the test moves by hand.
struct ManualClock {
    // Held through a shared pointer so that the struct and each closure from clock() read one
    // value. The atomic lets a thread other than the test's own read it.
    std::shared_ptr<std::atomic<std::chrono::steady_clock::duration>> offset =
        std::make_shared<std::atomic<std::chrono::steady_clock::duration>>();
    http::Clock clock() const {
        // The init-capture copies the pointer, not the struct, and the offset is loaded on each
        // call. A client built earlier therefore sees later advance() calls.
        return [offset = offset] { return std::chrono::steady_clock::time_point(offset->load()); };
    }
    void advance(std::chrono::steady_clock::duration by) { offset->store(offset->load() + by); }
};

TEST(GithubClient, SendsTheApiHeadersAndGivesAnyStatus) {
    FakeGithub github;
    // An error status is used on purpose: a 404 must come back as an answer with its body, unlike
    // a transport failure, which gives no answer.
    github.answer_json("/repos/a/b", R"({"message":"Not Found"})", 404);
    const auto client = build_github_client(github.base());
    ASSERT_TRUE(client);
    const auto answer = github_api_get(*client, "/repos/a/b");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(answer->body, R"({"message":"Not Found"})");
    const httplib::Headers headers = github.last_headers();
    EXPECT_EQ(headers.find("Accept")->second, "application/vnd.github+json");
    EXPECT_EQ(headers.find("X-GitHub-Api-Version")->second, "2022-11-28");
    // The whole string is pinned, so a change to the name or version the client sends has to be
    // made here too.
    EXPECT_EQ(headers.find("User-Agent")->second, "zuvskills-desktop/0.8.3");
}

TEST(GithubClient, RefusesAnUnusableApiAddress) {
    // The address is judged when the client is built, so a caller learns of a bad one before
    // sending a request.
    EXPECT_FALSE(build_github_client("not a url"));
    EXPECT_FALSE(build_github_client(""));
}

TEST(GithubClient, CapsTheBodyAtFourMebibytes) {
    FakeGithub github;
    // The limit and one byte more pin the boundary: a body of exactly github_body_limit bytes
    // still passes.
    const std::string at_cap(github_body_limit, 'x');
    const std::string over_cap(github_body_limit + 1, 'x');
    github.answer("/declared/at", {.status = 200, .body = at_cap, .headers = {}, .chunked = false});
    github.answer("/declared/over",
                  {.status = 200, .body = over_cap, .headers = {}, .chunked = false});
    // The same two sizes are served again in chunks. A chunked answer has no Content-Length, so
    // its excess can show only while the bytes are counted.
    github.answer("/chunked/at", {.status = 200, .body = at_cap, .headers = {}, .chunked = true});
    github.answer("/chunked/over",
                  {.status = 200, .body = over_cap, .headers = {}, .chunked = true});
    const auto client = build_github_client(github.base());
    ASSERT_TRUE(client);

    const auto declared_at = github_api_get(*client, "/declared/at");
    ASSERT_TRUE(declared_at);
    EXPECT_EQ(declared_at->body.size(), github_body_limit);
    // Too large a body gives no answer at all, rather than one cut short at the limit.
    EXPECT_FALSE(github_api_get(*client, "/declared/over"));
    const auto chunked_at = github_api_get(*client, "/chunked/at");
    ASSERT_TRUE(chunked_at);
    EXPECT_EQ(chunked_at->body.size(), github_body_limit);
    EXPECT_FALSE(github_api_get(*client, "/chunked/over"));
}

TEST(GithubClient, SendsNothingAfterTheTwelveSecondBudget) {
    FakeGithub github;
    github.answer_json("/x", "{}");
    ManualClock clock;
    const auto client = build_github_client(github.base(), clock.clock());
    ASSERT_TRUE(client);
    clock.advance(12s);
    // At exactly 12 seconds a request is still sent, so the limit itself is inside the budget.
    EXPECT_TRUE(github_api_get(*client, "/x"));
    clock.advance(500ms);
    // The clock now reads 12.5 s. This comes half a second after the first request, so the budget
    // must have been running before that request and is shared by all requests of the client.
    EXPECT_FALSE(github_api_get(*client, "/x"));
    // One log entry means the late request was stopped in the client and did not reach the fake.
    EXPECT_EQ(github.log().size(), 1U);
}

TEST(GithubClient, FollowsAtMostTwoRedirectsWithinTheApiHost) {
    FakeGithub github;
    github.redirect("/one", "/two");
    github.redirect("/two", "/three");
    github.redirect("/three", "/four");
    // This replaces the redirect just set for "/three", so the chain from "/one" ends there after
    // exactly two redirects.
    github.answer_json("/three", R"({"ok":true})");
    const auto client = build_github_client(github.base());
    ASSERT_TRUE(client);

    const auto two = github_api_get(*client, "/one");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->status, 200);
    EXPECT_EQ(two->body, R"({"ok":true})");

    // Putting the redirect back makes the same chain one step longer, which is one more than the
    // client follows.
    github.redirect("/three", "/four");
    const auto three = github_api_get(*client, "/one");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->status, 302); // the third redirect is the answer itself
    // "/four" was not requested: the redirect to it was handed back instead.
    EXPECT_EQ(github.log().back(), "/three");
}

TEST(GithubClient, DoesNotFollowARedirectToAnotherHost) {
    FakeGithub github;
    // The target names localhost while the client was built with the fake's default base, so the
    // host text alone must be enough to refuse it.
    github.redirect("/away", github.base("localhost") + "/there");
    // The target has a real answer, so a client that followed the redirect would show status 200
    // and a second log entry.
    github.answer_json("/there", "{}");
    const auto client = build_github_client(github.base());
    ASSERT_TRUE(client);
    const auto answer = github_api_get(*client, "/away");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 302);
    EXPECT_EQ(github.log(), std::vector<std::string>{"/away"});
}

TEST(GithubRedirectPolicy, WantsTheApiSchemeAndHost) {
    const auto api = url::parse_url("https://api.github.example");
    ASSERT_TRUE(api);
    // The visited list starts with the original URL, so one entry means that the first redirect is
    // being judged.
    const std::vector<std::string> one = {"https://api.github.example/a"};
    EXPECT_TRUE(github_redirect_policy("https://api.github.example/b", one, *api));
    // Host names are compared without regard to case.
    EXPECT_TRUE(github_redirect_policy("https://API.github.example/b", one, *api));
    // The next three differ from the API address in one way each: the scheme, a missing subdomain,
    // and a longer host that merely begins with the right name.
    EXPECT_FALSE(github_redirect_policy("http://api.github.example/b", one, *api));
    EXPECT_FALSE(github_redirect_policy("https://github.example/b", one, *api));
    EXPECT_FALSE(github_redirect_policy("https://api.github.example.evil/b", one, *api));
    const std::vector<std::string> two = {one[0], "https://api.github.example/b"};
    EXPECT_TRUE(github_redirect_policy("https://api.github.example/c", two, *api));
    // Three visited URLs mean two redirects have been followed, so a third is refused even though
    // scheme and host match.
    const std::vector<std::string> three = {one[0], two[1], "https://api.github.example/c"};
    EXPECT_FALSE(github_redirect_policy("https://api.github.example/d", three, *api));
}

TEST(GithubClient, GivesNothingWithoutANetworkPeer) {
    int port = 0;
    {
        FakeGithub gone;
        // The port is taken from a fake that is destroyed at the end of this block, so nothing is
        // expected to listen there afterwards.
        port = gone.port();
    }
    const auto client = build_github_client("http://127.0.0.1:" + std::to_string(port));
    // Building succeeds because the address is well formed; the missing peer shows up at the first
    // request.
    ASSERT_TRUE(client);
    EXPECT_FALSE(github_api_get(*client, "/repos/a/b"));
}

} // namespace
} // namespace zuv::github
