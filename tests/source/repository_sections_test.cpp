// The six repository sections against the fake GitHub: the requests each sends, in order, and
// the data it answers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sample_repository.hpp"
#include "source/repository_sections.hpp"
#include "source/source_cache.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The repositories differ in one respect at a time. pinned_repo and unpinned_repo share name and
// folder, so a difference in their results comes from the pin alone; whole_repo keeps the pin but
// has an empty folder, which lets paths outside skills/pdf, even the empty one, be read.
const SourceRepo pinned_repo{.repo = "alice/tools", .folder = "skills/pdf", .pinned = pin};
const SourceRepo unpinned_repo{.repo = "alice/tools", .folder = "skills/pdf", .pinned = {}};
const SourceRepo whole_repo{.repo = "alice/tools", .folder = "", .pinned = pin};

// Each test starts from the full set of sample replies and then replaces single addresses: a later
// answer_json for the same address takes the place of the earlier one. Clients made by client()
// within one test share what was cached, which is why several tests count requests across calls
// and pass refresh to get past a stored reply.
class RepositorySections : public SourceFixture {
protected:
    void SetUp() override { serve_sample_repository(github); }
};

// The pin supplies the revision, so the repository record is the single request. The whole object
// is compared, so a field of the record that is not meant to pass, such as the sample's
// stargazers_count, would make this fail.
TEST_F(RepositorySections, APinnedOverviewAsksOnceAndNamesThePin) {
    const auto overview = read_overview(pinned_repo, client());
    ASSERT_TRUE(overview.has_value()) << overview.error();
    EXPECT_EQ(overview->data, (json{{"repo", "alice/tools"},
                                    {"root", "skills/pdf"},
                                    {"revision", pin},
                                    {"pinned", true},
                                    {"description", "Tools"},
                                    {"defaultBranch", "main"},
                                    {"license", "MIT"},
                                    {"url", "https://github.com/alice/tools"}}));
    EXPECT_EQ(github.log(), std::vector<std::string>{"/repos/alice/tools"});
}

TEST_F(RepositorySections, AnUnpinnedOverviewReadsTheNewestCommitOfTheDefaultBranch) {
    // Two commits come back although per_page=1 asks for one. The revision must be the sha of the
    // first, forty times e, and not that of the second.
    github.answer_json("/repos/alice/tools/commits?sha=main&per_page=1",
                       json::array({{{"sha", object_id('e')}}, {{"sha", object_id('f')}}}).dump());
    const auto overview = read_overview(unpinned_repo, client());
    ASSERT_TRUE(overview.has_value()) << overview.error();
    EXPECT_EQ(overview->data["revision"], object_id('e'));
    EXPECT_EQ(overview->data["pinned"], false);
    EXPECT_EQ(github.log(),
              (std::vector<std::string>{"/repos/alice/tools",
                                        "/repos/alice/tools/commits?sha=main&per_page=1"}));
}

// Each case swaps in its own repository record and commit list, then expects either the listed
// fields or an exact error. The description and the licence id are copied without a type check, so
// a description of 5 stays 5; an absent one becomes null. The default branch must be text, but
// only for an unpinned repository, because there it goes into the commits request.
TEST_F(RepositorySections, OverviewCopiesWhatTheRecordHasAndRefusesWhatItLacks) {
    const struct {
        const char* name;
        json record;
        json commits;
        const SourceRepo* repo;
        std::expected<json, std::string> expected;
    } cases[] = {
        {"no licence or description",
         {{"default_branch", "main"}},
         json::array({{{"sha", pin}}}),
         &unpinned_repo,
         json{{"description", nullptr}, {"license", nullptr}, {"url", nullptr}}},
        {"a licence of null",
         {{"default_branch", "main"}, {"license", nullptr}},
         json::array({{{"sha", pin}}}),
         &unpinned_repo,
         json{{"license", nullptr}}},
        {"a licence without an id",
         {{"default_branch", "main"}, {"license", {{"key", "mit"}}}},
         json::array({{{"sha", pin}}}),
         &unpinned_repo,
         json{{"license", nullptr}}},
        {"values copied whatever their type",
         {{"default_branch", "main"}, {"description", 5}, {"license", {{"spdx_id", false}}}},
         json::array({{{"sha", pin}}}),
         &unpinned_repo,
         json{{"description", 5}, {"license", false}, {"defaultBranch", "main"}}},
        {"no default branch",
         {{"default_branch", 3}},
         json::array(),
         &unpinned_repo,
         std::unexpected("Varsayılan dal bulunamadı.")},
        {"a pin needs no default branch", json::object(), json::array(), &pinned_repo,
         json{{"defaultBranch", nullptr}, {"revision", pin}}},
        {"no commits",
         {{"default_branch", "main"}},
         json::array(),
         &unpinned_repo,
         std::unexpected("Depoda okunabilir commit bulunamadı.")},
        {"commits as an object",
         {{"default_branch", "main"}},
         {{"sha", pin}},
         &unpinned_repo,
         std::unexpected("Depoda okunabilir commit bulunamadı.")},
        {"a sha that is no text",
         {{"default_branch", "main"}},
         json::array({{{"sha", 1}}}),
         &unpinned_repo,
         std::unexpected("Depoda okunabilir commit bulunamadı.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        github.answer_json("/repos/alice/tools", c.record.dump());
        github.answer_json("/repos/alice/tools/commits?sha=main&per_page=1", c.commits.dump());
        // All cases use the same two addresses, so without the refresh the replies cached by an
        // earlier case would answer a later one.
        const auto overview = read_overview(*c.repo, client(/*refresh=*/true));
        if (!c.expected) {
            ASSERT_FALSE(overview.has_value());
            EXPECT_EQ(overview.error(), c.expected.error());
            continue;
        }
        ASSERT_TRUE(overview.has_value()) << overview.error();
        // Just the keys named by the case are compared; the other fields are left open. data is
        // const here, so operator[] adds no missing key: an expected null means the field has to
        // be present with that value.
        for (const auto& [key, value] : c.expected->items()) {
            EXPECT_EQ(overview->data[key], value) << key;
        }
    }
}

TEST_F(RepositorySections, AnOverviewIsStaleWhenEitherRequestWas) {
    // Both replies cached an hour ago; then one of the two addresses fails.
    ASSERT_TRUE(read_overview(unpinned_repo, client()).has_value());
    const std::uint64_t first = seconds_of(now);
    now += 1h;
    const std::string repo_failure = "Kaynak bulunamadı veya herkese açık değil.";
    const std::string commits_failure = "GitHub kaynağı şu anda yanıt veremiyor. Tekrar dene.";

    // Only the repository record fails here. The commits request succeeds an hour later and is
    // stored anew, so the stale half is the first request and fetchedAt goes back to its old time.
    github.answer_json("/repos/alice/tools", "{}", 404);
    const auto first_stale = read_overview(unpinned_repo, client());
    ASSERT_TRUE(first_stale.has_value()) << first_stale.error();
    EXPECT_TRUE(first_stale->stale);
    EXPECT_EQ(first_stale->warning, repo_failure);
    EXPECT_EQ(first_stale->fetchedAt, first);

    // The sample is served again first to undo the 404, and the failing commits reply goes in
    // after it; in the other order the sample would overwrite the failure.
    serve_sample_repository(github);
    github.answer_json("/repos/alice/tools/commits?sha=main&per_page=1", "{}", 500);
    now += 1h;
    // Now the repository record is fetched at two hours while the commit list is the one stored at
    // one hour. The answer is stale, yet fetchedAt is the two-hour mark: it follows the first
    // request even when the second is older.
    const auto second_stale = read_overview(unpinned_repo, client());
    ASSERT_TRUE(second_stale.has_value()) << second_stale.error();
    EXPECT_TRUE(second_stale->stale);
    EXPECT_EQ(second_stale->warning, commits_failure);
    EXPECT_EQ(second_stale->fetchedAt, seconds_of(now)); // the first request's, fresh

    github.answer_json("/repos/alice/tools", "{}", 404);
    now += 1h;
    const auto both = read_overview(unpinned_repo, client());
    ASSERT_TRUE(both.has_value());
    EXPECT_TRUE(both->stale);
    EXPECT_EQ(both->warning, commits_failure); // the second's warning first
}

TEST_F(RepositorySections, FilesListsTheFolderEntriesInsideTheSkillFolder) {
    // Three of these nine entries come through: SKILL.md, ref and odd. The rest fall out because
    // the path has a # in it, lies in skills/other, shares only its first letters with skills/pdf,
    // as skills/pdf-tools does, or is absent or a number, or because the entry is no object. One
    // bad entry does not fail the listing.
    github.answer_json(at_pin("/repos/alice/tools/contents/skills/pdf"),
                       json::array({{{"name", "SKILL.md"},
                                     {"path", "skills/pdf/SKILL.md"},
                                     {"type", "file"},
                                     {"size", 6},
                                     {"html_url", "https://github.com/x"},
                                     {"sha", "s"}},
                                    {{"name", "a#b"}, {"path", "skills/pdf/a#b"}},
                                    {{"name", "up"}, {"path", "skills/other"}},
                                    {{"name", "longer"}, {"path", "skills/pdf-tools/x"}},
                                    "not an object",
                                    {{"name", "no path"}},
                                    {{"name", "path of a number"}, {"path", 3}},
                                    {{"name", "ref"}, {"path", "skills/pdf/ref"}, {"type", "dir"}},
                                    {{"path", "skills/pdf/odd"},
                                     {"name", {{"b", 1}, {"a", "\u00e9"}}},
                                     {"size", 1.5},
                                     {"type", json::array({"x"})},
                                     {"html_url", nullptr},
                                     {"_links", {{"self", "s"}}}}})
                           .dump());
    const auto files = read_files(pinned_repo, client(), "skills/pdf", pin);
    ASSERT_TRUE(files.has_value()) << files.error();
    // html_url comes out as url, a missing size or url becomes null, and further members such as
    // sha and _links are dropped. Whole-array equality also fixes the order, which is that of the
    // reply.
    EXPECT_EQ(files->data, json::array({{{"name", "SKILL.md"},
                                         {"path", "skills/pdf/SKILL.md"},
                                         {"type", "file"},
                                         {"size", 6},
                                         {"url", "https://github.com/x"}},
                                        {{"name", "ref"},
                                         {"path", "skills/pdf/ref"},
                                         {"type", "dir"},
                                         {"size", nullptr},
                                         {"url", nullptr}},
                                        // Whatever the values, they are passed on as they came.
                                        {{"name", {{"a", "\u00e9"}, {"b", 1}}},
                                         {"path", "skills/pdf/odd"},
                                         {"type", json::array({"x"})},
                                         {"size", 1.5},
                                         {"url", nullptr}}}));
    EXPECT_FALSE(files->stale);

    // GitHub fails later: the stored listing answers, stale, with the same entries.
    github.answer_json(at_pin("/repos/alice/tools/contents/skills/pdf"), "{}", 500);
    const auto stale = read_files(pinned_repo, client(/*refresh=*/true), "skills/pdf", pin);
    ASSERT_TRUE(stale.has_value()) << stale.error();
    EXPECT_TRUE(stale->stale);
    EXPECT_EQ(stale->warning, "GitHub kaynağı şu anda yanıt veremiyor. Tekrar dene.");
    EXPECT_EQ(stale->fetchedAt, files->fetchedAt);
    EXPECT_EQ(stale->data, files->data);
}

TEST_F(RepositorySections, FilesAndFileKeepToTheSkillFolder) {
    github.answer_json(at_pin("/repos/alice/tools/contents"), "[]");
    github.answer_json(at_pin("/repos/alice/tools/contents/skills/pdf/run.sh"),
                       contents_reply("skills/pdf/run.sh", "echo").dump());
    const std::string outside = "Dosya skill klasörünün dışında.";
    // The order of the rows matters, because all of them share one cache. skills/pdf/ref costs
    // four requests, the commit and the trees root, skills and pdf; run.sh then finds those
    // stored, and its contents too, since the files row before it read the same address. Moved
    // ahead of the ref row, it would cost the four itself.
    const struct {
        const char* section;
        const SourceRepo* repo;
        const char* path;
        std::optional<std::string> error;
        std::size_t requests;
    } cases[] = {
        {"files", &pinned_repo, "", outside, 0},
        {"files", &pinned_repo, "skills", outside, 0},
        {"files", &pinned_repo, "skills/pdf-tools", outside, 0},
        {"files", &pinned_repo, "skills/pdf/", "Geçersiz kaynak dosya yolu.", 0},
        {"files", &whole_repo, "", std::nullopt, 1},
        {"files", &pinned_repo, "skills/pdf/run.sh", "Bu yol bir klasör değil.", 1},
        {"file", &pinned_repo, "skills/SKILL.md", outside, 0},
        {"file", &pinned_repo, "skills/pdf/../x", "Geçersiz kaynak dosya yolu.", 0},
        // The walk refuses the path: no contents request follows.
        {"file", &pinned_repo, "skills/pdf/ref",
         "Sembolik bağlantı, alt modül veya "
         "desteklenmeyen dosya; GitHub’da aç.",
         4},
        // The walk's trees and the contents came with the cases before: all from the cache.
        {"file", &pinned_repo, "skills/pdf/run.sh", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.section << " " << c.path);
        // The log grows over the whole test, so each case is charged the difference. A refusal
        // with 0 shows that the path was judged before anything was sent.
        const std::size_t before = github.log().size();
        const auto envelope = std::string(c.section) == "files"
                                  ? read_files(*c.repo, client(), c.path, pin)
                                  : read_file(*c.repo, client(), c.path, pin);
        EXPECT_EQ(github.log().size() - before, c.requests);
        if (c.error) {
            ASSERT_FALSE(envelope.has_value());
            EXPECT_EQ(envelope.error(), *c.error);
        } else {
            EXPECT_TRUE(envelope.has_value()) << envelope.error();
        }
    }
}

TEST_F(RepositorySections, FileWalksTheTreeThenPreviewsTheContents) {
    // The commit leads to the root tree, that to skills and that to pdf, where SKILL.md is found
    // as a blob; only then are its contents requested. The reply carries the text in base64, so
    // the plain text below shows that it was decoded.
    const auto file = read_file(pinned_repo, client(), "skills/pdf/SKILL.md", pin);
    ASSERT_TRUE(file.has_value()) << file.error();
    EXPECT_EQ(file->data["text"], "# PDF\n");
    EXPECT_EQ(file->data["path"], "skills/pdf/SKILL.md");
    EXPECT_EQ(github.log().back(), at_pin("/repos/alice/tools/contents/skills/pdf/SKILL.md"));
    EXPECT_EQ(github.log().size(), 5U); // commit, three trees, contents
}

TEST_F(RepositorySections, PathsAreSentAsEncodedSegments) {
    // Each segment is encoded by itself and the slashes between them stay: the space becomes %20,
    // the two UTF-8 bytes of ü become %C3%BC and ^ becomes %5E.
    const std::string target =
        at_pin("/repos/alice/tools/contents/docs/read%20me/%C3%BCber%5Ex.md");
    github.answer_json(target, "[]");
    ASSERT_TRUE(read_files(whole_repo, client(), "docs/read me/über^x.md", pin).has_value());
    EXPECT_EQ(github.log().back(), target);
}

TEST_F(RepositorySections, TheReadmeIsTheRepositorysWhateverThePath) {
    for (const char* path : {"", "skills/pdf", "elsewhere/entirely"}) {
        SCOPED_TRACE(path);
        const auto readme = read_repo_readme(pinned_repo, client(), path, pin);
        ASSERT_TRUE(readme.has_value()) << readme.error();
        EXPECT_EQ(readme->data, (json{{"text", "# Tools\n"},
                                      {"path", "README.md"},
                                      {"url", "https://github.com/alice/tools/blob/" +
                                                  std::string(pin) + "/README.md"},
                                      {"size", 8}}));
    }
    // Three reads, three requests in all: the later two reads are answered from the cache. The
    // readme reply comes first because it supplies the path, README.md, which is then looked up in
    // the tree; being at the root, it needs the commit and one tree.
    EXPECT_EQ(github.log(),
              (std::vector<std::string>{at_pin("/repos/alice/tools/readme"),
                                        "/repos/alice/tools/git/commits/" + std::string(pin),
                                        "/repos/alice/tools/git/trees/" + root_tree}));

    EXPECT_EQ(read_repo_readme(pinned_repo, client(), "a?b", pin).error(),
              "Geçersiz kaynak dosya yolu.");
    // A reply that arrives without a path is an error of its own; the good reply stored above is
    // not used in its place.
    github.answer_json(at_pin("/repos/alice/tools/readme"), R"({"type":"file"})");
    EXPECT_EQ(read_repo_readme(pinned_repo, client(true), "", pin).error(),
              "README yolu bulunamadı.");
    github.answer_json(at_pin("/repos/alice/tools/readme"),
                       contents_reply("docs/README.md", "x").dump());
    EXPECT_EQ(read_repo_readme(pinned_repo, client(true), "", pin).error(),
              "Dosya kaynak ağacında bulunamadı.");
}

TEST_F(RepositorySections, HistoryIsPagedByTwentyAndOnlyCommitsNameTheFolder) {
    // In the commits query the folder is one value, so its slash is written %2F, while in a
    // contents address the slashes stay as separators. The releases address has no path.
    const std::string commits = "/repos/alice/tools/commits?per_page=20&page=3&path=skills%2Fpdf";
    const std::string releases = "/repos/alice/tools/releases?per_page=20&page=3";
    github.answer_json(commits, sample_commits.dump());
    github.answer_json(releases, "[]");
    // whole_repo has an empty folder, so the path parameter is left out altogether, not sent
    // empty.
    github.answer_json("/repos/alice/tools/commits?per_page=20&page=500", "[]");

    const auto commit_page = read_commits(pinned_repo, client(), 3);
    ASSERT_TRUE(commit_page.has_value()) << commit_page.error();
    EXPECT_EQ(commit_page->data, sample_commits);
    const auto release_page = read_releases(pinned_repo, client(), 3);
    ASSERT_TRUE(release_page.has_value()) << release_page.error();
    EXPECT_EQ(release_page->data, json::array()); // past the end
    ASSERT_TRUE(read_commits(whole_repo, client(), 500).has_value());
    EXPECT_EQ(github.log(),
              (std::vector<std::string>{commits, releases,
                                        "/repos/alice/tools/commits?per_page=20&page=500"}));

    // An object where an array belongs is refused even though the good page 3 is cached: a stored
    // reply stands in when a request fails, not when the reply has the wrong form.
    github.answer_json(releases, R"({"message":"x"})");
    EXPECT_EQ(read_releases(pinned_repo, client(true), 3).error(), "Geçmiş yanıtı okunamadı.");
}

} // namespace
} // namespace zuv::source
