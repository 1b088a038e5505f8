// Pin checks against a fake GitHub on 127.0.0.1: what is asked, in which order, what the
// answer is and what the cache file holds afterwards.

#include <fstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "catalog/item.hpp"
#include "catalog/recipes/pin_check.hpp"
#include "catalog/recipes/pin_check_cache.hpp"
#include "json/record.hpp"
#include "support/fake_github.hpp"
#include "support/temp_dir.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;
using zuv::testing::FakeGithub;

// Forty hexadecimal digits, the accepted length; rev_upper is the same revision in capitals, for
// the tests that ignore letter case.
constexpr char pinned_rev[] = "0123456789abcdef0123456789abcdef01234567";
constexpr char rev_upper[] = "0123456789ABCDEF0123456789ABCDEF01234567";
// Milliseconds in 24 hours, 24 * 60 * 60 * 1000, in the same unit as now_ms and the stored times.
constexpr std::uint64_t day = 86'400'000;
constexpr std::uint64_t now_ms = 1'700'000'000'000;

// The base stands before the three dots and the pin after them, so the status describes the pin as
// seen from the base. "identical" and "behind" mean that the base already contains the commit;
// "ahead" and "diverged" mean that it does not.
std::string compare(const std::string& base) {
    return fmt::format("/repos/alice/tools/compare/{}...{}?per_page=1", base, pinned_rev);
}
std::string status(const char* text) {
    // Doubled braces are fmt's escape for single ones: status("behind") gives {"status":"behind"}.
    return fmt::format(R"({{"status":"{}"}})", text);
}

Item pinned(std::string repo = "alice/tools", std::string revision = pinned_rev) {
    Item item;
    item.id = "zuv-live:tools";
    item.name = "tools";
    item.type = "skill";
    item.install =
        json{{"kind", "skill"}, {"repo", repo}, {"revision", revision}, {"directory", "."}};
    return item;
}

class PinCheck : public ::testing::Test {
protected:
    // The wall clock is frozen at the given time, so an entry's age is exact. A refusal comes back
    // as the error text, whereas unchecked and not_applicable are ordinary values; a test must
    // tell these apart.
    std::expected<PinAnswer, std::string> check(const Item& item, std::uint64_t at = now_ms) {
        return check_recipe_pin(
            dir.path(), item,
            {.github_api = github.base(), .now = [at] { return at; }, .steady = {}});
    }
    // Replaces the whole file, so a test has to pass every entry it wants in a single call.
    void seed(const PinChecks& checks) {
        std::ofstream(dir / "pin-checks.json") << zuv::json::dump(checks, zuv::json::Style::pretty);
    }
    // Scripts the two requests a check makes first: the repository, to learn its default branch,
    // then the comparison of the pin with that branch.
    void default_branch(const char* answer) {
        github.answer_json("/repos/alice/tools", R"({"default_branch":"main"})");
        github.answer_json(compare("main"), status(answer));
    }
    PinChecks stored() const { return load_pin_checks(dir.path()); }

    FakeGithub github;
    zuv::testing::TempDir dir;
};

// Held as std::string so that std::unexpected(unreachable) has the error type that check returns.
const std::string unreachable(pin_unreachable_text);
// Both halves are lower case already, so this equals what pin_check_key makes of the default item.
const std::string pinned_key = std::string("alice/tools@") + pinned_rev;

// Covers no recipe at all, a registry skill, a server recipe that happens to carry a repo and a
// revision, and a revision that is not text. The last is not applicable rather than malformed, so
// it gives no refusal.
TEST_F(PinCheck, NotApplicableWithoutAGithubRecipe) {
    Item item = pinned();
    item.install.reset();
    EXPECT_EQ(check(item), PinAnswer::not_applicable);
    item.install = json{{"kind", "skill"}, {"provider", "clawhub"}, {"owner", "a"}, {"slug", "b"}};
    EXPECT_EQ(check(item), PinAnswer::not_applicable);
    item.install = json{{"kind", "mcp"}, {"repo", "a/b"}, {"revision", pinned_rev}};
    EXPECT_EQ(check(item), PinAnswer::not_applicable);
    item.install = json{{"kind", "skill"}, {"repo", "a/b"}, {"revision", 5}};
    EXPECT_EQ(check(item), PinAnswer::not_applicable);
    EXPECT_TRUE(github.log().empty());
}

TEST_F(PinCheck, MalformedPinsAreUnreachableWithoutARequestAndStored) {
    // The pins are one digit short, of the right length but with a g, without a slash in the repo,
    // and with a repo of 6 + 195 = 201 characters. Their form alone decides, so the refusal is
    // stored like one that GitHub's answers led to.
    const std::pair<std::string, std::string> pins[] = {
        {"alice/tools", std::string(39, 'a')},
        {"alice/tools", std::string(39, 'a') + "g"},
        {"alicetools", pinned_rev},
        {"alice/" + std::string(195, 'x'), pinned_rev},
    };
    for (const auto& [repo, revision] : pins) {
        EXPECT_EQ(check(pinned(repo, revision)), std::unexpected(unreachable)) << repo;
        EXPECT_EQ(stored().at(pin_check_key(repo, revision)),
                  (Cached{.reachable = false, .at = now_ms}));
    }
    EXPECT_TRUE(github.log().empty());
}

TEST_F(PinCheck, OnTheDefaultBranchConfirmsAndIsStored) {
    default_branch("identical");
    EXPECT_EQ(check(pinned()), PinAnswer::confirmed);
    // The whole log is compared, which also shows that a commit found on the default branch never
    // leads to a request for tags.
    EXPECT_EQ(github.log(), (std::vector<std::string>{"/repos/alice/tools", compare("main")}));
    EXPECT_EQ(stored(), (PinChecks{{pinned_key, Cached{.reachable = true, .at = now_ms}}}));
}

TEST_F(PinCheck, BehindTheDefaultBranchConfirms) {
    default_branch("behind");
    EXPECT_EQ(check(pinned()), PinAnswer::confirmed);
}

// The cache key is folded to lower case but the request path is not: the fake is scripted for
// /repos/Alice/Tools, with the revision in its lower-case form. The second check, in yet another
// spelling, finds the entry stored by the first.
TEST_F(PinCheck, KeyIgnoresLetterCaseAndTheRepoIsAskedAsSpelled) {
    github.answer_json("/repos/Alice/Tools", R"({"default_branch":"main"})");
    github.answer_json(fmt::format("/repos/Alice/Tools/compare/main...{}?per_page=1", pinned_rev),
                       status("identical"));
    EXPECT_EQ(check(pinned("Alice/Tools", rev_upper)), PinAnswer::confirmed);
    EXPECT_TRUE(stored().contains(pinned_key));
    // The first check has already made requests, so the log's length has to stay the same instead
    // of being zero.
    const std::size_t asked = github.log().size();
    EXPECT_EQ(check(pinned("alice/TOOLS", pinned_rev)), PinAnswer::confirmed);
    EXPECT_EQ(github.log().size(), asked);
}

TEST_F(PinCheck, AReachableEntryConfirmsForGoodWithoutARequest) {
    // Time 0 read 400 days later: a reachable entry has no expiry, unlike an unreachable one.
    seed({{pinned_key, Cached{.reachable = true, .at = 0}}});
    EXPECT_EQ(check(pinned(), 400 * day), PinAnswer::confirmed);
    EXPECT_TRUE(github.log().empty());
}

TEST_F(PinCheck, AnUnreachableEntryIsTrustedForADayToTheMillisecond) {
    seed({{pinned_key, Cached{.reachable = false, .at = now_ms}}});
    // One millisecond short of a day is still fresh. At exactly one day the entry is stale, so the
    // check further down asks GitHub again.
    EXPECT_EQ(check(pinned(), now_ms + day - 1), std::unexpected(unreachable));
    EXPECT_TRUE(github.log().empty());
    // An entry from the future counts as fresh.
    EXPECT_EQ(check(pinned(), now_ms - 5), std::unexpected(unreachable));
    EXPECT_TRUE(github.log().empty());

    // Scripted only now, since the reads above must be answered from the cache. From here on a
    // confirmation can come from nothing but new requests.
    default_branch("identical");
    EXPECT_EQ(check(pinned(), now_ms + day), PinAnswer::confirmed);
    EXPECT_FALSE(github.log().empty());
    // The new answer takes the place of the old refusal and carries the time of this check, not
    // that of the first.
    EXPECT_EQ(stored().at(pinned_key), (Cached{.reachable = true, .at = now_ms + day}));
}

TEST_F(PinCheck, ATagHoldingTheCommitConfirmsWithoutComparisons) {
    // "diverged" rules out the default branch and sends the check on to the tags. The second tag's
    // sha is the pin in capitals, so it matches regardless of letter case and neither v2 nor v1
    // needs a comparison.
    default_branch("diverged");
    github.answer_json("/repos/alice/tools/tags?per_page=100",
                       json::array({{{"name", "v2"}, {"commit", {{"sha", std::string(40, 'f')}}}},
                                    {{"name", "v1"}, {"commit", {{"sha", rev_upper}}}}})
                           .dump());
    EXPECT_EQ(check(pinned()), PinAnswer::confirmed);
    EXPECT_EQ(github.log(), (std::vector<std::string>{"/repos/alice/tools", compare("main"),
                                                      "/repos/alice/tools/tags?per_page=100"}));
}

TEST_F(PinCheck, ANotFoundComparisonGoesOnToTheTags) {
    github.answer_json("/repos/alice/tools", R"({"default_branch":"main"})");
    // A 404 on a comparison counts as a plain no for that base, so the check goes on. A 404 on the
    // repository itself leaves the check undecided, as the table further down shows.
    github.answer_json(compare("main"), "{}", 404);
    github.answer_json("/repos/alice/tools/tags?per_page=100",
                       R"([{"name":"v1","commit":{"sha":"x"}}])");
    // The tag's sha "x" is not the pin, so the tag can confirm it only through this comparison.
    github.answer_json(compare("v1"), status("behind"));
    EXPECT_EQ(check(pinned()), PinAnswer::confirmed);
    EXPECT_EQ(github.log().back(), compare("v1"));
}

// The badly formed name is passed over without using up one of the three comparisons: v5, v4 and
// v3 are asked, v2 and v1 are not. Every name has a scripted answer, so a wrong choice would show
// up in the log and not as a failed request.
TEST_F(PinCheck, ComparesAtMostThreeTagsThenRefusesAndStoresFalse) {
    default_branch("ahead");
    json tags = json::array();
    for (const char* name : {"v5", "bad..name", "v4", "v3", "v2", "v1"}) {
        tags.push_back({{"name", name}, {"commit", {{"sha", std::string(40, 'e')}}}});
        github.answer_json(compare(name), status("ahead"));
    }
    github.answer_json("/repos/alice/tools/tags?per_page=100", tags.dump());
    EXPECT_EQ(check(pinned()), std::unexpected(unreachable));
    const std::vector<std::string> log = github.log();
    // Six requests: the repository, the branch comparison, the tag list and three tag comparisons.
    // Asserted before indexing, since log[5] would otherwise read past the end.
    ASSERT_EQ(log.size(), 6U);
    EXPECT_EQ(log[3], compare("v5"));
    EXPECT_EQ(log[4], compare("v4"));
    EXPECT_EQ(log[5], compare("v3"));
    // Each question got a clear no, so the refusal is a decided answer and is stored.
    EXPECT_EQ(stored(), (PinChecks{{pinned_key, Cached{.reachable = false, .at = now_ms}}}));

    // The stored refusal holds while fresh, without asking again.
    EXPECT_EQ(check(pinned(), now_ms + 1), std::unexpected(unreachable));
    EXPECT_EQ(github.log().size(), 6U);
}

// An empty tag list is a decided no, in contrast to a tags answer that is not a list, which leaves
// the pin unchecked.
TEST_F(PinCheck, NoTagsAfterTheBranchIsUnreachable) {
    default_branch("diverged");
    github.answer_json("/repos/alice/tools/tags?per_page=100", "[]");
    EXPECT_EQ(check(pinned()), std::unexpected(unreachable));
}

// One row of scripted answers, in the order in which the check asks for them. Where a row fails
// early, the later fields hold fillers.
struct Undecided {
    const char* name;
    std::string repository;
    int repository_status;
    std::string branch_compare;
    std::string tags;
    // An HTTP status written as text, unlike branch_compare, which is a body. The test passes it
    // to std::stoi, so every row needs a number here, even one that never gets as far as a tag.
    std::string tag_compare_status;
};

// Takes the fake server, the directory and the helpers from PinCheck, and adds only the table row.
class PinCheckUndecided : public PinCheck, public ::testing::WithParamInterface<Undecided> {};

// An answer that settles nothing must not be remembered: a stored false would refuse the pin for a
// day over what may be a passing fault. The test therefore asks that the file does not exist,
// which is stricter than an empty map, since a corrupt file would load as empty too.
TEST_P(PinCheckUndecided, IsUncheckedAndStoresNothing) {
    const Undecided& c = GetParam();
    github.answer_json("/repos/alice/tools", c.repository, c.repository_status);
    github.answer_json(compare("main"), c.branch_compare);
    github.answer_json("/repos/alice/tools/tags?per_page=100", c.tags);
    github.answer_json(compare("v1"), "{}", std::stoi(c.tag_compare_status));
    EXPECT_EQ(check(pinned()), PinAnswer::unchecked);
    EXPECT_FALSE(std::filesystem::exists(dir / "pin-checks.json"));
}

const std::string main_branch = R"({"default_branch":"main"})";
// The sha differs from the pin, so the check has to compare with v1, where the last row answers
// 500.
const std::string one_tag = R"([{"name":"v1","commit":{"sha":"x"}}])";

INSTANTIATE_TEST_SUITE_P(
    Answers, PinCheckUndecided,
    ::testing::Values(
        Undecided{"RepositoryNotFound", "{}", 404, "", "", "500"},
        Undecided{"RepositoryNotJson", "<html>", 200, "", "", "500"},
        Undecided{"NoDefaultBranch", R"({"name":"tools"})", 200, "", "", "500"},
        Undecided{"DefaultBranchOfBadForm", R"({"default_branch":"a..b"})", 200, "", "", "500"},
        Undecided{"BranchCompareUnknownStatus", main_branch, 200, status("weird"), "", "500"},
        Undecided{"BranchCompareNotJson", main_branch, 200, "nope", "", "500"},
        Undecided{"TagsNotAList", main_branch, 200, status("ahead"), "{}", "500"},
        Undecided{"TagCompareFails", main_branch, 200, status("ahead"), one_tag, "500"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PinCheck, NoNetworkIsUncheckedWithNothingStoredButAFreshRefusalHolds) {
    std::string offline;
    {
        // The server lives just for this block. Its address is copied out first, and once it is
        // destroyed the address leads to a port where it no longer listens.
        FakeGithub gone;
        offline = gone.base();
    }
    const PinCheckSettings settings{
        .github_api = offline, .now = [] { return now_ms; }, .steady = {}};
    EXPECT_EQ(check_recipe_pin(dir.path(), pinned(), settings), PinAnswer::unchecked);
    EXPECT_FALSE(std::filesystem::exists(dir / "pin-checks.json"));

    // A refusal one second old is answered from the cache before the network matters, so the same
    // settings now give an error instead of unchecked.
    seed({{pinned_key, Cached{.reachable = false, .at = now_ms - 1000}}});
    EXPECT_EQ(check_recipe_pin(dir.path(), pinned(), settings), std::unexpected(unreachable));
}

TEST_F(PinCheck, ASpentBudgetIsUncheckedWithoutARequest) {
    // With these answers in place a request would have confirmed the pin, so unchecked can only
    // come from the time budget.
    default_branch("identical");
    // Shared because the clock is copied into the settings: the copies must advance one count, or
    // each would start again at the first reading.
    auto calls = std::make_shared<int>(0);
    // The first reading is the client's birth; every later one is 13 seconds on.
    const http::Clock late = [calls] {
        return std::chrono::steady_clock::time_point(
            std::chrono::seconds((*calls)++ == 0 ? 0 : 13));
    };
    const PinCheckSettings settings{
        .github_api = github.base(), .now = [] { return now_ms; }, .steady = late};
    EXPECT_EQ(check_recipe_pin(dir.path(), pinned(), settings), PinAnswer::unchecked);
    EXPECT_TRUE(github.log().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "pin-checks.json"));
}

TEST_F(PinCheck, AnUnusableApiAddressIsUnchecked) {
    // The clocks are left empty as well. An address that cannot be used ends as unchecked, not as
    // a refusal of the pin.
    const PinCheckSettings settings{.github_api = "", .now = {}, .steady = {}};
    EXPECT_EQ(check_recipe_pin(dir.path(), pinned(), settings), PinAnswer::unchecked);
}

TEST_F(PinCheck, ADecidedCheckEvictsTheOldestOf501) {
    PinChecks seeded;
    // Times 0 to 499 make r/000@x the oldest. The check's own entry is number 501 and carries
    // now_ms, so r/000@x is the one to go.
    for (int i = 0; i < 500; ++i) {
        seeded.emplace(fmt::format("r/{:03}@x", i),
                       Cached{.reachable = true, .at = static_cast<std::uint64_t>(i)});
    }
    seed(seeded);
    default_branch("identical");
    EXPECT_EQ(check(pinned()), PinAnswer::confirmed);
    const PinChecks after = stored();
    EXPECT_EQ(after.size(), 500U);
    EXPECT_FALSE(after.contains("r/000@x"));
    EXPECT_TRUE(after.contains(pinned_key));
}

TEST_F(PinCheck, AnOversizedCacheIsReplacedOnlyByADecidedCheck) {
    // Two mebibytes of blanks are over the cache's one-mebibyte limit, so the file reads as empty
    // and the check has to ask GitHub.
    const std::string oversized(2 * 1024 * 1024, ' ');
    std::ofstream(dir / "pin-checks.json") << oversized;
    github.answer_json("/repos/alice/tools", "{}", 503);
    EXPECT_EQ(check(pinned()), PinAnswer::unchecked);
    // An unchanged size shows that the undecided check did not write, not even to tidy up a file
    // it could not use.
    EXPECT_EQ(std::filesystem::file_size(dir / "pin-checks.json"), oversized.size());

    // Scripts the repository path a second time; this answer has to take over from the 503 for the
    // check to reach a decision.
    default_branch("identical");
    EXPECT_EQ(check(pinned()), PinAnswer::confirmed);
    EXPECT_EQ(stored(), (PinChecks{{pinned_key, Cached{.reachable = true, .at = now_ms}}}));
}

} // namespace
} // namespace zuv::catalog
