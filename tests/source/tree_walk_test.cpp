// verify_tree_path over the fake GitHub's Git objects: which entries pass, where the walk
// stops, and what it asks for.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "sample_repository.hpp"
#include "source/tree_walk.hpp"

namespace zuv::source {
namespace {

using nlohmann::json;

constexpr char unsupported_entry[] =
    "Sembolik bağlantı, alt modül veya desteklenmeyen dosya; GitHub’da aç.";
constexpr char not_in_tree[] = "Dosya kaynak ağacında bulunamadı.";
constexpr char unfit[] = "Dosya yolu önizleme için uygun değil.";

// The replies of one walk to "skills/pdf/SKILL.md", changed by each case.
struct Walk {
    // The commit names the root tree, and each folder's entry names the tree below it. A full walk
    // thus takes four replies: the commit, then the root, skills and pdf trees.
    json commit = {{"tree", {{"sha", root_tree}}}};
    json root = tree_reply({tree_entry("skills", "tree", "040000", skills_tree)});
    json skills = tree_reply({tree_entry("pdf", "tree", "040000", pdf_tree)});
    // The file's own object is never asked for, so its id needs no reply.
    json pdf = tree_reply({tree_entry("SKILL.md", "blob", "100644", object_id('b'))});
};

class TreeWalk : public SourceFixture {
protected:
    // Sets all four replies, even where the walk is to stop early, so that the count of requests
    // shows a stop by choice and not for want of an answer.
    void serve(const Walk& walk) {
        github.answer_json("/repos/alice/tools/git/commits/" + std::string(pin),
                           walk.commit.dump());
        github.answer_json("/repos/alice/tools/git/trees/" + root_tree, walk.root.dump());
        github.answer_json("/repos/alice/tools/git/trees/" + skills_tree, walk.skills.dump());
        github.answer_json("/repos/alice/tools/git/trees/" + pdf_tree, walk.pdf.dump());
    }
};

// The request count tells where a walk stopped. 0 means the path was refused before any request
// and 1 that the commit was unfit. After that, one tree is read per component, so a fault in the
// second component, pdf, gives 1 + 2 = 3.
TEST_F(TreeWalk, AcceptsPlainFoldersToARegularFileAndRefusesEverythingElse) {
    // Each tree of an unchanged Walk has a single entry, so the last one is the entry the walk
    // looks up there.
    const auto set_last = [](json& tree, const char* key, json value) {
        tree["tree"].back()[key] = std::move(value);
    };
    const struct {
        const char* name;
        std::string path;
        std::function<void(Walk&)> change;
        // No value means that the path must be accepted.
        std::optional<std::string> error;
        std::size_t requests;
    } cases[] = {
        {"a regular file", "skills/pdf/SKILL.md", [](Walk&) {}, std::nullopt, 4},
        {"an executable file", "skills/pdf/SKILL.md",
         [&](Walk& w) { set_last(w.pdf, "mode", "100755"); }, std::nullopt, 4},
        {"doubled slashes dropped are refused by the path rule", "skills//pdf/SKILL.md",
         [](Walk&) {}, "Geçersiz kaynak dosya yolu.", 0},
        {"a symbolic link at the end", "skills/pdf/SKILL.md",
         [&](Walk& w) { set_last(w.pdf, "mode", "120000"); }, unsupported_entry, 4},
        {"a symbolic link on the way", "skills/pdf/SKILL.md",
         [&](Walk& w) {
             // Git records a symbolic link as a blob of mode 120000, so type and mode change
             // together.
             set_last(w.skills, "type", "blob");
             set_last(w.skills, "mode", "120000");
         },
         unsupported_entry, 3},
        {"a submodule on the way", "skills/pdf/SKILL.md",
         [&](Walk& w) {
             // A submodule is an entry of type commit with mode 160000. It stands in the root
             // tree, so the walk ends after two requests.
             set_last(w.root, "type", "commit");
             set_last(w.root, "mode", "160000");
         },
         unsupported_entry, 2},
        {"a folder at the end", "skills/pdf", [](Walk&) {}, unsupported_entry, 3},
        {"a file where a folder must be", "skills/pdf/SKILL.md",
         [&](Walk& w) {
             // This entry would pass as the last component. Here SKILL.md still follows, so a
             // folder is required.
             set_last(w.skills, "type", "blob");
             set_last(w.skills, "mode", "100644");
         },
         unsupported_entry, 3},
        {"a folder of another mode", "skills/pdf/SKILL.md",
         [&](Walk& w) { set_last(w.skills, "mode", "40000"); }, unsupported_entry, 3},
        {"a mode that is no text", "skills/pdf/SKILL.md",
         [&](Walk& w) { set_last(w.pdf, "mode", 100644); }, unsupported_entry, 4},
        {"the first entry of the name decides", "skills/pdf/SKILL.md",
         [&](Walk& w) {
             // The second entry alone would pass. A walk that went on looking after the link would
             // accept the path, so the first match has to decide.
             w.pdf["tree"] = {tree_entry("SKILL.md", "blob", "120000", object_id('b')),
                              tree_entry("SKILL.md", "blob", "100644", object_id('b'))};
         },
         unsupported_entry, 4},
        {"entries whose path is no text are passed over", "skills/pdf/SKILL.md",
         [&](Walk& w) {
             // The number must be skipped before it is read as text, and the proper entry after it
             // must still be found.
             w.pdf["tree"] = {{{"path", 5}, {"type", "tree"}},
                              tree_entry("SKILL.md", "blob", "100644", object_id('b'))};
         },
         std::nullopt, 4},
        {"a truncated tree, the entry present", "skills/pdf/SKILL.md",
         [](Walk& w) { w.skills["truncated"] = true; },
         "Kaynak ağacı önizleme sınırını aşıyor. GitHub’da aç.", 3},
        {"another letter case", "skills/PDF/SKILL.md", [](Walk&) {}, not_in_tree, 3},
        {"an empty tree", "skills/pdf/SKILL.md", [](Walk& w) { w.pdf["tree"] = json::array(); },
         not_in_tree, 4},
        {"no tree list", "skills/pdf/SKILL.md", [](Walk& w) { w.pdf.erase("tree"); }, not_in_tree,
         4},
        {"an entry without a sha", "skills/pdf/SKILL.md",
         [](Walk& w) { w.skills["tree"].back().erase("sha"); }, "Kaynak dosyası doğrulanamadı.", 3},
        {"a tree id that is no commit id", "skills/pdf/SKILL.md",
         [&](Walk& w) { set_last(w.skills, "sha", "../../../x"); }, "Geçersiz Git ağacı.", 3},
        {"a commit without a tree", "skills/pdf/SKILL.md",
         [](Walk& w) {
             // The tree is a string where an object with a sha is expected, so the walk ends after
             // the commit with no tree to ask for.
             w.commit = {{"tree", "x"}};
         },
         "Kaynak ağacı bulunamadı.", 1},
        {"the empty path", "", [](Walk&) {}, unfit, 0},
        {"33 components", "a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a",
         [](Walk&) {}, unfit, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk;
        // The change comes before serve, which stores the replies as finished text. A new Walk per
        // case keeps one case's change out of the next.
        c.change(walk);
        serve(walk);
        // A folder of its own per case, so that no case answers from another's cache.
        testing::TempDir fresh;
        auto walker =
            build_source_client(fresh.path(), false, read_source_peers(peer_config()), options());
        ASSERT_TRUE(walker.has_value());
        // The fake's log grows over all the cases, so only the difference belongs to this one.
        const std::size_t before = github.log().size();
        const auto verified = verify_tree_path(*walker, "alice/tools", c.path, pin);
        EXPECT_EQ(github.log().size() - before, c.requests);
        if (c.error) {
            ASSERT_FALSE(verified.has_value());
            EXPECT_EQ(verified.error(), *c.error);
        } else {
            EXPECT_TRUE(verified.has_value()) << verified.error();
        }
    }
}

// Three components give 1 + 3 = 4 requests, in this order, because each tree's address is known
// only from the reply before it.
TEST_F(TreeWalk, AskForTheCommitThenOneTreePerComponent) {
    serve(Walk{});
    ASSERT_TRUE(verify_tree_path(client(), "alice/tools", "skills/pdf/SKILL.md", pin));
    EXPECT_EQ(github.log(), (std::vector<std::string>{
                                "/repos/alice/tools/git/commits/" + std::string(pin),
                                "/repos/alice/tools/git/trees/" + root_tree,
                                "/repos/alice/tools/git/trees/" + skills_tree,
                                "/repos/alice/tools/git/trees/" + pdf_tree,
                            }));
    // Again within the freshness time: every reply from the cache.
    ASSERT_TRUE(verify_tree_path(client(), "alice/tools", "skills/pdf/SKILL.md", pin));
    // The second client is a new object, so the replies it reused came from the shared data
    // folder.
    EXPECT_EQ(github.log().size(), 4U);
}

TEST_F(TreeWalk, SucceedsFromTheCacheWithTheNetworkDown) {
    // A fake of its own, held by pointer, can be shut down in the middle of the test. The
    // fixture's github lives until the test ends.
    auto gone = std::make_unique<testing::FakeGithub>();
    serve_sample_trees(*gone);
    config::PeerConfig peers = peer_config();
    peers.githubApi = gone->base();
    // Builds a new client on each call, over the same data folder. The peer's address was taken
    // while the peer was running, so later clients still point to it after it is gone.
    const auto walker = [&] {
        auto built = build_source_client(data.path(), false, read_source_peers(peers), options());
        EXPECT_TRUE(built.has_value());
        return std::move(*built);
    };
    // Fills the cache with the commit and the three trees while the peer still answers.
    ASSERT_TRUE(verify_tree_path(walker(), "alice/tools", "skills/pdf/SKILL.md", pin));
    gone.reset();
    now += std::chrono::hours(24); // every copy stale: each fetch is tried and fails
    // Stale copies are enough: the failed fetches do not fail the walk.
    EXPECT_TRUE(verify_tree_path(walker(), "alice/tools", "skills/pdf/SKILL.md", pin));
    // The commit and the first three trees are in the cache, but the tree of the ref folder was
    // never fetched. With no copy to fall back on, the network error comes through.
    EXPECT_EQ(verify_tree_path(walker(), "alice/tools", "skills/pdf/ref/notes.md", pin).error(),
              "GitHub'a ulaşılamadı. İnternet bağlantını kontrol et.");
}

} // namespace
} // namespace zuv::source
