// github_fetch against the fake peers: the headers sent, the cache's freshness, the stale
// fallback, status and size handling, and the cache files' rules.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/writer.hpp"
#include "source/github_fetch.hpp"
#include "source/source_cache.hpp"
#include "source_fixture.hpp"
#include "support/fake_server.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// These texts are compared in full, both as the error of a failed fetch and as the warning on a
// stale copy.
constexpr char unreachable[] = "GitHub'a ulaşılamadı. İnternet bağlantını kontrol et.";
constexpr char not_found[] = "Kaynak bulunamadı veya herkese açık değil.";
constexpr char unavailable[] = "GitHub kaynağı şu anda yanıt veremiyor. Tekrar dene.";
constexpr char too_large[] = "Kaynak yanıtı önizleme sınırını aşıyor. GitHub’da aç.";
constexpr char unsupported_address[] = "Desteklenmeyen kaynak adresi.";

// A function that returns a value cannot use ASSERT, so a bad address is recorded as a failure and
// an empty Url lets the test run on.
url::Url at(const std::string& text) {
    auto url = url::parse_url(text);
    EXPECT_TRUE(url.has_value()) << text;
    return url.value_or(url::Url{});
}

// Binary mode keeps the bytes as stored, which the exact comparisons rely on. A file that cannot
// be opened reads as an empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cache directory may not exist before the first fetch, so it is made here. The temporary
// stream closes at the end of its statement, so the file is complete when the function returns;
// older content is replaced.
void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class GithubFetch : public SourceFixture {
protected:
    // The path comes from the same function the cache code offers, keyed by the serialized URL, so
    // tests can plant or inspect a copy without spelling out its name.
    std::filesystem::path cache_file_of(const url::Url& url) const {
        return source_cache_file(cache_dir(), url.serialize());
    }
    // A cached copy of the URL's reply as the cache would hold it.
    void cache(const url::Url& url, const json& reply, std::uint64_t fetched_at) const {
        // This writes the file directly, without a fetch. The caller picks fetched_at in seconds
        // since the epoch and so decides whether the copy counts as fresh.
        write_file(
            cache_file_of(url),
            write_envelope(
                {.data = reply, .fetchedAt = fetched_at, .stale = false, .warning = std::nullopt}));
    }
};

TEST_F(GithubFetch, SendsEachHostsHeadersAndNeverAnAuthorization) {
    github.answer_json("/repos/o/r", "{}");
    skills.answer_json("/api/v1/skills/pdf?owner=alice", "{}");
    mcp.answer_json("/v0.1/servers/x", "{}");
    // Each row pairs a peer with the Accept value it must see; the API version header belongs to
    // GitHub alone.
    const struct {
        testing::FakePeer* peer;
        std::string url;
        std::string accept;
        bool api_version;
    } cases[] = {
        {&github, github.base() + "/repos/o/r", "application/vnd.github+json", true},
        {&skills, skills.base() + "/api/v1/skills/pdf?owner=alice", "application/json", false},
        {&mcp, mcp.base() + "/v0.1/servers/x", "application/json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(github_fetch(client(), at(c.url)).has_value());
        const auto requests = c.peer->requests();
        // Each peer is asked once, so its first request is the one this row sent.
        ASSERT_EQ(requests.size(), 1U);
        const auto& headers = requests[0].headers;
        EXPECT_EQ(headers.find("User-Agent")->second, "ZUV-Studio/0.4");
        // A header may occur more than once, and find would show just one of them. The count
        // proves that no second Accept value went along.
        EXPECT_EQ(headers.count("Accept"), 1U);
        EXPECT_EQ(headers.find("Accept")->second, c.accept);
        if (c.api_version) {
            EXPECT_EQ(headers.find("X-GitHub-Api-Version")->second, "2022-11-28");
        } else {
            EXPECT_EQ(headers.count("X-GitHub-Api-Version"), 0U);
        }
        EXPECT_EQ(headers.count("Authorization"), 0U);
        EXPECT_EQ(headers.count("Cookie"), 0U);
    }
}

TEST_F(GithubFetch, StoresTheReplyCompactWithSortedKeysAndLeavesNoTemporaryFile) {
    // The keys arrive as z before a and c before b, with spaces between, so the stored text can
    // match only if it was sorted and compacted.
    github.answer_json("/repos/o/r", R"({"z": 1, "a": {"c": [1, 2.5, "x"], "b": null}})");
    const url::Url url = at(github.base() + "/repos/o/r");
    const auto envelope = github_fetch(client(), url);
    ASSERT_TRUE(envelope.has_value()) << envelope.error();
    EXPECT_EQ(*envelope,
              (Envelope{.data = {{"a", {{"b", nullptr}, {"c", {1, 2.5, "x"}}}}, {"z", 1}},
                        .fetchedAt = seconds_of(now),
                        .stale = false,
                        .warning = std::nullopt}));
    // The raw bytes are compared, not the parsed value, because key order and white space would be
    // lost in parsing. The envelope's own keys are in sorted order too.
    EXPECT_EQ(read_file(cache_file_of(url)),
              R"({"data":{"a":{"b":null,"c":[1,2.5,"x"]},"z":1},"fetchedAt":1767225600,)"
              R"("stale":false,"warning":null})");
    // Listing the directory shows what the write left behind: a temporary file would turn up as a
    // second name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(cache_dir())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{cache_file_of(url).filename().string()});
    EXPECT_EQ(cache_file_of(url).filename().string().size(), 64U + 5U);
}

TEST_F(GithubFetch, TheTextFetchStoresAndAnswersWhatTheValueFetchDoes) {
    // The replies cover what writing back may change: key order, escaped characters, a surrogate
    // pair, an exponent, a negative zero and empty containers.
    const char* replies[] = {
        R"({"z": 1, "a": {"c": [1, 2.5, "x"], "b": null}})",
        R"({"tree":[{"sha":"1","path":"a\u00e9"},{"path":"b","mode":"040000"}],"sha":"x",)"
        R"("truncated":false})",
        R"([1e15, -0, "\ud83d\ude00", {}, []])",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // The same body is served under two paths, so each kind of fetch has a cache file of its
        // own and neither can answer from the other's copy.
        github.answer_json("/repos/o/value", reply);
        github.answer_json("/repos/o/text", reply);
        const url::Url value_url = at(github.base() + "/repos/o/value");
        const url::Url text_url = at(github.base() + "/repos/o/text");
        // The paths are reused for each reply, and the clock stands still. Without the refresh,
        // the second round would be answered by the fresh copy of the first.
        const auto value = github_fetch(client(true), value_url);
        const auto text = github_fetch_text(client(true), text_url);
        ASSERT_TRUE(value.has_value()) << value.error();
        ASSERT_TRUE(text.has_value()) << text.error();
        EXPECT_EQ(text->data.text, zuv::json::dump(value->data));
        EXPECT_EQ(text->fetchedAt, value->fetchedAt);
        EXPECT_FALSE(text->stale);
        // The files must agree byte for byte, fetchedAt included, which holds because now does not
        // move between the two fetches.
        EXPECT_EQ(read_file(cache_file_of(text_url)), read_file(cache_file_of(value_url)));

        // A fresh hit, and after a failure the stale copy, as the value fetch gives them.
        EXPECT_EQ(github_fetch_text(client(), text_url)->data.text, text->data.text);
        // The stored copy is still fresh at this point, so the next fetch has to be a refresh to
        // meet the 404 at all.
        github.answer_json("/repos/o/text", "{}", 404);
        const auto fallback = github_fetch_text(client(true), text_url);
        ASSERT_TRUE(fallback.has_value()) << fallback.error();
        EXPECT_TRUE(fallback->stale);
        EXPECT_EQ(fallback->warning, not_found);
        EXPECT_EQ(fallback->data.text, text->data.text);
    }
    // A repeated key must be refused on the text path as well. This path has no cached copy, so
    // the error comes through instead of a stale answer.
    github.answer_json("/repos/o/twice", R"({"a":1,"a":2})");
    EXPECT_EQ(github_fetch_text(client(), at(github.base() + "/repos/o/twice")).error(),
              "GitHub geçersiz bir yanıt döndürdü.");
}

TEST_F(GithubFetch, AFreshCopyAnswersWithoutARequestUntilItIsHalfAnHourOld) {
    github.answer_json("/repos/o/r", R"({"v":1})");
    const url::Url url = at(github.base() + "/repos/o/r");
    const auto first = github_fetch(client(), url);
    ASSERT_TRUE(first.has_value());
    // The peer changes its answer at once, so the version in a later envelope tells whether it
    // came from the cache or from the network.
    github.answer_json("/repos/o/r", R"({"v":2})");

    // The loop moves now, so the time of the first fetch is kept as the fixed point for the
    // offsets.
    const auto fetched = now;
    // Each offset counts from the first fetch, not from the step before, while requests is the
    // running total. A copy aged 1799 seconds is fresh and one aged 1800 is not. The third step
    // stores a new copy at 1800, so at 1800 + 1799 that copy is again 1799 seconds old and no
    // third request goes out.
    const struct {
        std::chrono::seconds after;
        int requests;
        int version;
    } steps[] = {
        {1799s, 1, 1},   // still fresh
        {-86400s, 1, 1}, // the clock turned back: a fetchedAt in the future is fresh
        {1800s, 2, 2},   // a request, and the new reply stored
        {1800s + 1799s, 2, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.after.count());
        now = fetched + step.after;
        const auto envelope = github_fetch(client(), url);
        ASSERT_TRUE(envelope.has_value()) << envelope.error();
        EXPECT_EQ(github.log().size(), static_cast<std::size_t>(step.requests));
        EXPECT_EQ(envelope->data["v"], step.version);
        EXPECT_FALSE(envelope->stale);
        // fetchedAt must stay the time of the request that brought the copy; a cache hit does not
        // renew it, or the copy would never grow old.
        EXPECT_EQ(envelope->fetchedAt, seconds_of(step.version == 1 ? fetched : fetched + 1800s));
    }
}

TEST_F(GithubFetch, AClockBefore1970ServesAnyCachedCopyAndStoresTimeZero) {
    const url::Url url = at(github.base() + "/repos/o/r");
    // With the clock ten seconds before the epoch, a copy fetched at second 5 lies in the future
    // and counts as fresh, so the empty log below is expected.
    cache(url, {{"v", 1}}, 5);
    now = std::chrono::system_clock::time_point(-10s);
    EXPECT_EQ(github_fetch(client(), url)->data["v"], 1);
    EXPECT_TRUE(github.log().empty());

    github.answer_json("/repos/o/other", R"({"v":2})");
    const auto stored = github_fetch(client(), at(github.base() + "/repos/o/other"));
    ASSERT_TRUE(stored.has_value());
    // fetchedAt is unsigned and cannot hold -10, so the time is stored as 0 rather than wrapping
    // to a huge number.
    EXPECT_EQ(stored->fetchedAt, 0U);
}

TEST_F(GithubFetch, ARefreshAsksTheNetworkAndFallsBackToTheCopyWhenItFails) {
    github.answer_json("/repos/o/r", R"({"v":2})");
    const url::Url url = at(github.base() + "/repos/o/r");
    // The copy is ten seconds old and would answer a plain fetch. Getting version 2 therefore
    // proves that the refresh passed over it.
    cache(url, {{"v", 1}}, seconds_of(now) - 10);
    const auto refreshed = github_fetch(client(/*refresh=*/true), url);
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_EQ(refreshed->data["v"], 2);
    EXPECT_EQ(refreshed->fetchedAt, seconds_of(now));
    EXPECT_EQ(github.log().size(), 1U);

    // Nothing listens on port 1: the request is not sent.
    config::PeerConfig down = peer_config();
    down.githubApi = "http://127.0.0.1:1";
    auto offline = build_source_client(data.path(), true, read_source_peers(down), options());
    ASSERT_TRUE(offline.has_value());
    const url::Url dead = at("http://127.0.0.1:1/repos/o/r");
    // The order matters: with no copy yet, the failure itself is the result. Once a copy is
    // planted, the same call succeeds and the same text becomes its warning.
    EXPECT_EQ(github_fetch(*offline, dead).error(), unreachable);
    cache(dead, {{"v", 1}}, 100);
    // The fallback keeps fetchedAt at 100, so a caller can still tell how old the data is.
    EXPECT_EQ(
        github_fetch(*offline, dead).value(),
        (Envelope{.data = {{"v", 1}}, .fetchedAt = 100, .stale = true, .warning = unreachable}));
}

TEST_F(GithubFetch, AStaleCopyReplacesAStoredWarningAndTheFileStays) {
    const url::Url url = at(github.base() + "/repos/o/gone");
    github.answer_json("/repos/o/gone", "{}", 404);
    // A fetchedAt of 100 is long past, so the fetch asks the peer without a refresh. The stored
    // warning "old" differs from the 404 text, which shows which of the two is returned.
    const std::string stored =
        write_envelope({.data = {{"v", 1}}, .fetchedAt = 100, .stale = true, .warning = "old"});
    write_file(cache_file_of(url), stored);
    EXPECT_EQ(
        github_fetch(client(), url).value(),
        (Envelope{.data = {{"v", 1}}, .fetchedAt = 100, .stale = true, .warning = not_found}));
    // The stale mark and the new warning belong to the answer alone; a failed request does not
    // rewrite the file.
    EXPECT_EQ(read_file(cache_file_of(url)), stored);
}

TEST_F(GithubFetch, StatusesOutside2xxAreFailuresAndRedirectsAreNotFollowed) {
    github.answer_json("/target", R"({"followed":true})");
    // An empty text marks a status that must succeed. The rows 299 and 301, and 429 and 430, sit
    // on either side of a boundary, so a range that is one too wide shows up.
    const struct {
        int status;
        std::optional<std::string> text;
    } cases[] = {
        {200, std::nullopt},
        {201, std::nullopt},
        {299, std::nullopt},
        {301, unavailable},
        {302, unavailable},
        {304, unavailable},
        {400, unavailable},
        {401, "Bu kaynak herkese açık erişime izin vermiyor."},
        {402, unavailable},
        {403, "GitHub erişimi sınırlandırıldı. İstek limiti veya depo erişimi nedeniyle daha "
              "sonra tekrar dene."},
        {404, not_found},
        {418, unavailable},
        {429, "GitHub erişimi sınırlandırıldı. İstek limiti veya depo erişimi nedeniyle daha "
              "sonra tekrar dene."},
        {430, unavailable},
        {500, unavailable},
        {503, unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each status has its own path and thus its own cache file. Under a shared path, the copy
        // stored by the 200 row could turn later failures into stale answers.
        const std::string target = "/status/" + std::to_string(c.status);
        // Every reply names a Location and carries valid JSON, so a failure can come only from the
        // status, and a followed redirect would reach /target.
        github.answer(target, {.status = c.status,
                               .body = R"({"ok":1})",
                               .headers = {{"Location", github.base() + "/target"}},
                               .chunked = false});
        const auto envelope = github_fetch(client(), at(github.base() + target));
        if (!c.text) {
            ASSERT_TRUE(envelope.has_value()) << envelope.error();
            EXPECT_EQ(envelope->data, (json{{"ok", 1}}));
        } else {
            ASSERT_FALSE(envelope.has_value());
            EXPECT_EQ(envelope.error(), *c.text);
        }
    }
    const auto log = github.log();
    // The error text alone would not show a redirect that was followed and then dropped; the
    // peer's log does.
    EXPECT_EQ(std::ranges::count(log, std::string("/target")), 0);
}

TEST_F(GithubFetch, AcceptsTwoMebibytesAndNotOneByteMoreDeclaredOrNot) {
    // A JSON text of exactly `size` bytes: one string.
    const auto body_of = [](std::size_t size) { return '"' + std::string(size - 2, 'x') + '"'; };
    // The limit is 2 * 1024 * 1024 = 2,097,152 bytes. A chunked reply announces no length, so
    // there the limit has to be kept while the body is read, and both forms must agree to the
    // byte.
    const struct {
        std::size_t size;
        bool chunked;
        bool accepted;
    } cases[] = {
        {2'097'152, false, true},
        {2'097'153, false, false},
        {2'097'152, true, true},
        {2'097'153, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << (c.chunked ? " chunked" : " declared"));
        // The trailing c or d keeps the two forms of one size in separate cache files, so the
        // chunked case cannot be answered by the copy of the declared one.
        const std::string target = "/size/" + std::to_string(c.size) + (c.chunked ? "c" : "d");
        github.answer(
            target, {.status = 200, .body = body_of(c.size), .headers = {}, .chunked = c.chunked});
        const auto envelope = github_fetch(client(), at(github.base() + target));
        if (c.accepted) {
            ASSERT_TRUE(envelope.has_value()) << envelope.error();
            // The two quotes are part of the body but not of the parsed string, hence 2,097,150
            // characters for the largest accepted reply.
            EXPECT_EQ(envelope->data.get_ref<const std::string&>().size(), c.size - 2);
        } else {
            ASSERT_FALSE(envelope.has_value());
            EXPECT_EQ(envelope.error(), too_large);
        }
    }
}

TEST_F(GithubFetch, AReplyWithinTheLimitStaysReadableThoughItsNumbersGrowWrittenBack) {
    // 2 MiB of `1e15`, each written back as 1000000000000000.0: four times the size.
    std::string body = "[1e15";
    // Each step adds five bytes, and the bound of six keeps one byte free for the closing bracket.
    // The loop stops at 2,097,150 bytes, so the resize below adds one space and never cuts a
    // number in half.
    while (body.size() + 6 <= source_reply_limit) {
        body += ",1e15";
    }
    body.resize(source_reply_limit - 1, ' ');
    body += ']';
    ASSERT_EQ(body.size(), source_reply_limit);
    github.answer_json("/repos/o/numbers", body);
    const url::Url url = at(github.base() + "/repos/o/numbers");
    const auto fresh = github_fetch(client(), url);
    ASSERT_TRUE(fresh.has_value()) << fresh.error();
    // This confirms the premise: 419,430 numbers of 18 characters and their commas come to almost
    // eight million bytes, past what the cache will read. Without it, the next check could pass
    // for a reply that never grew.
    ASSERT_GT(write_envelope(*fresh).size(), cache_file_limit);
    // A file over the limit would count as no copy later, so what is stored must be smaller than
    // the envelope written from the parsed value.
    EXPECT_LE(std::filesystem::file_size(cache_file_of(url)), cache_file_limit);

    // Half an hour later GitHub fails: the stored copy is what remains.
    now += 1800s;
    github.answer_json("/repos/o/numbers", "{}", 500);
    const auto stale = github_fetch(client(), url);
    ASSERT_TRUE(stale.has_value()) << stale.error();
    EXPECT_TRUE(stale->stale);
    EXPECT_EQ(stale->warning, unavailable);
    EXPECT_EQ(stale->fetchedAt, fresh->fetchedAt);
    // The stored form may differ in length but must parse to the same numbers.
    EXPECT_EQ(stale->data, fresh->data);
}

TEST_F(GithubFetch, ABodyThatIsNoJsonIsAnInvalidReply) {
    // The last two bodies begin as valid objects: one has text after its end, the other repeats a
    // key. Both are refused, as is an empty body.
    for (const char* body : {"<html>", "", R"({"a":1} x)", R"({"a":1,"a":2})"}) {
        SCOPED_TRACE(body);
        github.answer_json("/repos/o/r", body);
        // All rounds share one URL. A refused body must not be stored, or it could come back as a
        // stale copy in place of the error.
        EXPECT_EQ(github_fetch(client(true), at(github.base() + "/repos/o/r")).error(),
                  "GitHub geçersiz bir yanıt döndürdü.");
    }
}

TEST_F(GithubFetch, CacheFilesThatCannotBeReadCountAsNoCopyAndStay) {
    const url::Url url = at(github.base() + "/repos/o/r");
    // A valid envelope of exactly `size` bytes: white space may follow it.
    const auto envelope_of = [&](std::size_t size) {
        // The envelope is far shorter than the sizes asked for, so resize only appends spaces. Its
        // fetchedAt is now, which makes a readable copy fresh.
        std::string text = write_envelope(
            {.data = {{"v", 1}}, .fetchedAt = seconds_of(now), .stale = false, .warning = {}});
        text.resize(size, ' ');
        return text;
    };
    // The limit for a cache file is 2,098,176 bytes, which is 1,024 more than the limit for a
    // reply and leaves room for the envelope around it.
    const struct {
        const char* name;
        std::string content;
        bool used;
    } cases[] = {
        {"2,098,176 bytes", envelope_of(2'098'176), true},
        {"2,098,177 bytes", envelope_of(2'098'177), false},
        {"broken JSON", R"({"data":{"v":1},"fetchedAt":1767225600,"stale":fa)", false},
        {"no stale", R"({"data":{"v":1},"fetchedAt":1767225600})", false},
        {"not an envelope", "[]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(cache_file_of(url), c.content);
        // The log grows over all rows, so each row compares with the count taken just before its
        // own fetch.
        const std::size_t before = github.log().size();
        const auto envelope = github_fetch(client(), url); // the fake answers 500
        if (c.used) {
            ASSERT_TRUE(envelope.has_value()) << envelope.error();
            EXPECT_EQ(envelope->data["v"], 1);
            EXPECT_EQ(github.log().size(), before);
        } else {
            // An unreadable file is neither a fresh hit nor a fallback: the peer is asked once,
            // and its failure is returned as an error, not as a stale answer.
            EXPECT_EQ(envelope.error(), unavailable);
            EXPECT_EQ(github.log().size(), before + 1);
            // The failed fetch neither deletes nor overwrites the file.
            EXPECT_EQ(read_file(cache_file_of(url)), c.content);
        }
    }
}

TEST_F(GithubFetch, RefusesOtherSchemesAndHostsBeforeLookingAtTheCache) {
    config::PeerConfig plain = peer_config();
    plain.githubApi = "http://api.github.example";
    auto client_of_plain =
        build_source_client(data.path(), false, read_source_peers(plain), options());
    ASSERT_TRUE(client_of_plain.has_value());
    const url::Url url = at("http://api.github.example/repos/o/r");
    // A fresh copy is planted for the refused address. If the cache were looked at first, this
    // fetch would succeed, so the error proves the order of the two steps.
    cache(url, {{"v", 1}}, seconds_of(now));
    // Plain http only ever reaches a loopback host of a test build.
    EXPECT_EQ(github_fetch(*client_of_plain, url).error(), unsupported_address);

    // The addresses use the port of a peer that is listening, so only the scheme or the host can
    // be the reason for refusal.
    const std::string port = std::to_string(mcp.port());
    // One host merely ends in localhost, another is a loopback address that is not among the
    // peers, and the last shows that https alone does not admit a host.
    for (const std::string& refused : std::vector<std::string>{
             "ftp://localhost:" + port + "/v0.1/servers/x", "http://evillocalhost:" + port + "/x",
             "http://127.0.0.3:" + port + "/x", "https://api.github.com/repos/o/r"}) {
        SCOPED_TRACE(refused);
        const url::Url other = at(refused);
        cache(other, {{"v", 1}}, seconds_of(now));
        EXPECT_EQ(github_fetch(client(), other).error(), unsupported_address);
    }
    // The error alone would not rule out a request sent before the refusal; the empty log does.
    EXPECT_TRUE(mcp.log().empty());
}

TEST_F(GithubFetch, TheHostDecidesThePortDoesNot) {
    // Another port on GitHub's host is still GitHub's API.
    testing::FakeGithub elsewhere;
    // The client was not told of this second peer's port. Being accepted and getting GitHub's
    // Accept value shows that the host alone is matched.
    elsewhere.answer_json("/repos/o/r", "{}");
    ASSERT_TRUE(github_fetch(client(), at(elsewhere.base() + "/repos/o/r")).has_value());
    EXPECT_EQ(elsewhere.last_headers().find("Accept")->second, "application/vnd.github+json");
}

TEST_F(GithubFetch, EachQueryHasItsOwnCacheFile) {
    github.answer_json("/repos/o/r/contents?ref=a", R"({"ref":"a"})");
    github.answer_json("/repos/o/r/contents?ref=b", R"({"ref":"b"})");
    // The first two rounds fill the cache and the last two read it. With one file for both
    // queries, the third round would ask for a and be given b.
    for (const char* ref : {"a", "b", "a", "b"}) {
        EXPECT_EQ(github_fetch(client(), at(github.base() + "/repos/o/r/contents?ref=" + ref))
                      ->data["ref"],
                  ref);
    }
    // Four fetches make two requests, so the repeated queries were answered from their own files.
    EXPECT_EQ(github.log().size(), 2U);
    EXPECT_NE(cache_file_of(at(github.base() + "/repos/o/r/contents?ref=a")),
              cache_file_of(at(github.base() + "/repos/o/r/contents?ref=b")));
}

TEST_F(GithubFetch, ARequestThatTakesTooLongTimesOut) {
    testing::FakeServer slow([](httplib::Server& server, testing::Gate& gate) {
        server.Get("/repos/o/r", [&gate](const httplib::Request&, httplib::Response& response) {
            // The handler holds its reply until the gate opens, so the request runs out of time
            // however fast the machine is.
            gate.wait();
            response.set_content("{}", "application/json");
        });
    });
    config::PeerConfig peers = peer_config();
    peers.githubApi = slow.origin();
    SourceClientOptions quick = options();
    // A short total timeout keeps the test quick, and only this client gets it.
    quick.total_timeout = 200ms;
    auto impatient = build_source_client(data.path(), false, read_source_peers(peers), quick);
    ASSERT_TRUE(impatient.has_value());
    // Nothing is cached for this URL, so the timeout appears as an error instead of a stale copy's
    // warning.
    EXPECT_EQ(github_fetch(*impatient, at(slow.url("/repos/o/r"))).error(),
              "Kaynak isteği zaman aşımına uğradı.");
    // The handler is still waiting at this point and can finish only now. Opened before the fetch,
    // the gate would let the reply arrive in time.
    slow.gate().open();
}

} // namespace
} // namespace zuv::source
