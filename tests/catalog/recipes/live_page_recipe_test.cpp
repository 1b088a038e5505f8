// Recipes derived from fake live item pages (and a fake GitHub on 127.0.0.1 for the REST API).

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "catalog/recipes/live_page_recipe.hpp"
#include "catalog/recipes/page_data_block.hpp"
#include "catalog/recipes/skill_folders.hpp"
#include "support/fake_github.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;
using zuv::testing::FakeGithub;

// Both have the form of a full revision, so links holding them count as pinned. rev_b is in
// capitals, and the tests expect it back unchanged, which shows that the revision is not
// lowercased on its way into the recipe.
constexpr char rev_a[] = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr char rev_b[] = "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB";

// The host must equal web_host in peers(), or the link would not count as one to GitHub.
std::string link(const std::string& repo, const std::string& ref, const std::string& path) {
    return fmt::format(R"(<a href="https://github.example/{}/blob/{}/{}">file</a>)", repo, ref,
                       path);
}

// The attributes and their order matter: PageDataBlock.TagForms shows that the same tag with id
// before type is not found.
std::string data_block(const json& value) {
    return R"(<script type="application/json" id="kur-veri">)" + value.dump() + "</script>";
}

// The default name is already a valid skill name and equals the default slug and the pdf-tools
// folder in the links. Tests pass another name when they need the folder to be made from the slug.
Item skill(std::string name = "pdf-tools", std::string repo = "alice/tools") {
    Item item;
    item.id = "zuv-live:pdf-tools";
    item.name = std::move(name);
    item.type = "skill";
    item.repo = std::move(repo);
    item.source = "https://site.example/k/pdf-tools";
    return item;
}

Item mcp_server() {
    Item item = skill("Weather");
    item.type = "mcp";
    return item;
}

// Runs the derivation with a reader that serves a given page and records what was asked for, while
// REST calls go to the fake GitHub. gtest builds a new fixture for each test, so the recorded
// strings, the prepared answers and the request log start empty.
class LivePage : public ::testing::Test {
protected:
    std::expected<Item, std::string> derive(Item item, const std::string& page,
                                            std::string slug = "pdf-tools") {
        // Returns the same page whatever the URL, so a test that cares about the address has to
        // check requested. The lambda holds references to the page and the fixture, which is
        // enough because it is used within this call.
        const PageReader reader = [&](const std::string& url, std::string_view accept) {
            requested = url;
            accepted = std::string(accept);
            return std::expected<std::string, std::string>(page);
        };
        return derive_live_recipe(std::move(item), slug, reader, peers());
    }
    // Keeps two outcomes apart: a derivation error fails the test, while an item derived without a
    // recipe comes back as nullopt, which callers may expect.
    std::optional<json> recipe(Item item, const std::string& page, std::string slug = "pdf-tools") {
        auto derived = derive(std::move(item), page, std::move(slug));
        EXPECT_TRUE(derived) << derived.error();
        if (!derived || !derived->install)
            return std::nullopt;
        return *derived->install;
    }
    LivePagePeers peers() const {
        return {.site = "https://site.example",
                .registry_host = "clawhub.example",
                .github = {.api_base = github.base(), .web_host = "github.example", .clock = {}}};
    }

    FakeGithub github;
    std::string requested;
    std::string accepted;
};

// Tests compare the whole object, so an unexpected extra key such as folder would fail them too.
json github_recipe(const char* revision, const char* directory) {
    return {{"kind", "skill"},
            {"repo", "alice/tools"},
            {"revision", revision},
            {"directory", directory}};
}

TEST_F(LivePage, ReadsTheItemsPageAsHtml) {
    // A page that offers no recipe is still a success; the item just has no install value.
    ASSERT_TRUE(derive(skill(), "<html></html>"));
    EXPECT_EQ(requested, "https://site.example/k/pdf-tools");
    EXPECT_EQ(accepted, "text/html");
}

TEST_F(LivePage, RefusesABadSlugWithoutReading) {
    // 160 characters is the longest slug taken. This accepted call does read the page, so
    // requested is cleared before the refusals; otherwise the final check could not show that they
    // read nothing.
    EXPECT_TRUE(derive(skill(), "", std::string(160, 'a')));
    requested.clear();
    for (const std::string& slug : {std::string(161, 'a'), std::string("a.b"), std::string()}) {
        EXPECT_EQ(derive(skill(), "", slug), std::unexpected(std::string(invalid_live_slug_text)));
    }
    EXPECT_TRUE(requested.empty());
}

TEST_F(LivePage, PassesTheReadersErrorOn) {
    const PageReader failing = [](const std::string&, std::string_view) {
        return std::expected<std::string, std::string>(
            std::unexpected("Catalog response is too large."));
    };
    EXPECT_EQ(derive_live_recipe(skill(), "pdf-tools", failing, peers()),
              std::unexpected(std::string("Catalog response is too large.")));
}

// The index counts bytes from 0: the opening tag fills 0 to 5, and at 6 the byte C3 needs a
// continuation byte but is followed by a parenthesis.
TEST_F(LivePage, RefusesAPageThatIsNotUtf8) {
    const auto derived = derive(skill(), "<html>\xC3(</html>");
    ASSERT_FALSE(derived);
    EXPECT_EQ(derived.error(), "invalid utf-8 sequence from index 6");
}

// After the closing quote of the id there must be white space or the end of the tag. A tab and a
// no-break space (C2 A0) both count, while a letter directly after the quote or a second opening
// bracket inside the tag does not. The content must be closed by an end tag and be one JSON value
// without repeated keys or trailing text, nested at most 127 deep: 127 brackets pass and 128 fail.
TEST(PageDataBlock, TagForms) {
    const std::string content = R"({"codex":["x"]})";
    const struct {
        std::string page;
        bool found;
    } cases[] = {
        {R"(<script type="application/json" id="kur-veri">)" + content + "</script>", true},
        {R"(<script type="application/json" id="kur-veri" nonce="n">)" + content + "</script>",
         true},
        {R"(<script type="application/json" id="kur-veri"	data-x>)" + content + "</script>",
         true},
        {"<script type=\"application/json\" id=\"kur-veri\"\xC2\xA0x>" + content + "</script>",
         true},
        {R"(<script type="application/json" id="kur-veri"x>)" + content + "</script>", false},
        {R"(<script type="application/json" id="kur-veri" <b>)" + content + "</script>", false},
        {R"(<script type="application/json" id="kur-veri">)" + content, false},
        {R"(<script type="application/json" id="kur-veri">{"a":1,"a":2}</script>)", false},
        {R"(<script type="application/json" id="kur-veri">{"a":1} x</script>)", false},
        {R"(<script type="application/json" id="kur-veri">)" + std::string(127, '[') +
             std::string(127, ']') + "</script>",
         true},
        {R"(<script type="application/json" id="kur-veri">)" + std::string(128, '[') +
             std::string(128, ']') + "</script>",
         false},
        {R"(<script id="kur-veri" type="application/json">{}</script>)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extract_data_block(c.page).has_value(), c.found) << c.page;
    }
}

// With two pinned folders, the one whose last part equals the skill's name is chosen. Both orders
// are tried so that taking the first or the last link cannot pass.
TEST_F(LivePage, PinnedLinkNamedLikeTheSkillWinsWhateverTheOrder) {
    const std::string named = link("alice/tools", rev_a, "skills/pdf-tools/SKILL.md");
    const std::string other = link("alice/tools", rev_b, "skills/other/SKILL.md");
    EXPECT_EQ(recipe(skill(), other + named), github_recipe(rev_a, "skills/pdf-tools"));
    EXPECT_EQ(recipe(skill(), named + other), github_recipe(rev_a, "skills/pdf-tools"));
}

// A SKILL.md at the top of the repository gives the directory "." and is preferred even though a
// folder named like the skill is linked after it.
TEST_F(LivePage, PinnedLinkToTheRootSkillFileWinsAtOnce) {
    const std::string page = link("alice/tools", rev_b, "skills/other/SKILL.md") +
                             link("alice/tools", rev_a, "SKILL.md") +
                             link("alice/tools", rev_b, "skills/pdf-tools/SKILL.md");
    EXPECT_EQ(recipe(skill(), page), github_recipe(rev_a, "."));
}

// The repeated link counts once, and the other four drop out: one is no SKILL.md, one names a
// branch instead of a full revision, one climbs out with "..", and one belongs to another
// repository. That leaves a single folder, which is taken although its name differs from the
// skill's.
TEST_F(LivePage, OneDistinctPinnedFolderIsTaken) {
    const std::string page = link("alice/tools", rev_b, "skills/other/SKILL.md") +
                             link("alice/tools", rev_b, "skills/other/SKILL.md") +
                             link("alice/tools", rev_a, "skills/other/README.md") +
                             link("alice/tools", "main", "skills/x/SKILL.md") +
                             link("alice/tools", rev_a, "../x/SKILL.md") +
                             link("bob/tools", rev_a, "skills/y/SKILL.md");
    EXPECT_EQ(recipe(skill(), page), github_recipe(rev_b, "skills/other"));
}

TEST_F(LivePage, LinkRepoMatchesWithoutCaseAndTheRecipeKeepsTheItemsSpelling) {
    const auto found =
        recipe(skill("pdf-tools", "Alice/Tools"), link("ALICE/tools", rev_a, "pdf-tools/SKILL.md"));
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)["repo"], "Alice/Tools");
    EXPECT_EQ((*found)["revision"], rev_a);
}

// Links to other repositories use up the limit as well. The 61st link would win at once as a
// pinned root file, so getting no recipe shows that it was not read.
TEST_F(LivePage, OnlyTheFirstSixtyLinksAreLookedAt) {
    std::string page;
    for (int i = 0; i < 60; ++i) {
        page += link("alice/other", rev_a, "SKILL.md");
    }
    page += link("alice/tools", rev_a, "SKILL.md");
    EXPECT_FALSE(recipe(skill(), page)); // GitHub answers 500 to everything here
}

// "PDF Tools" cannot serve as a folder name, so the folder comes from the slug: PDF_Tools is
// lowercased and its underscore becomes a hyphen, giving pdf-tools. The folder key is the name to
// install under, while directory is the place in the repository.
TEST_F(LivePage, SlugMadeFolderForANameThatIsNoSkillName) {
    const auto pinned =
        recipe(skill("PDF Tools"), link("alice/tools", rev_a, "x/pdf-tools/SKILL.md"), "PDF_Tools");
    ASSERT_TRUE(pinned);
    EXPECT_EQ((*pinned)["folder"], "pdf-tools");
    EXPECT_EQ((*pinned)["directory"], "x/pdf-tools");
}

// The two pinned links name different folders, neither matching the skill, so they settle nothing
// and the registry command decides. The text after the slug (--force) is ignored, the source moves
// to the registry's page for the skill, and the item's name stays as it was.
TEST_F(LivePage, RegistryCommandGivesARegistryRecipeAndSource) {
    const std::string page =
        data_block({{"openclaw", {"clawhub install @alice/pdf-tools --force"}}}) +
        link("alice/tools", rev_a, "a/SKILL.md") + link("alice/tools", rev_b, "b/SKILL.md");
    const auto derived = derive(skill("PDF Tools"), page, "pdf_tools");
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->install, (json{{"kind", "skill"},
                                      {"provider", "clawhub"},
                                      {"owner", "alice"},
                                      {"slug", "pdf-tools"}}));
    EXPECT_EQ(derived->source, "https://clawhub.example/alice/skills/pdf-tools");
    EXPECT_EQ(derived->name, "PDF Tools");
}

// A pinned link that settles the folder comes before the registry command, and the item then keeps
// its own source.
TEST_F(LivePage, RegistryCommandIsNotUsedBesideAPinnedLink) {
    const std::string page = data_block({{"openclaw", {"clawhub install @alice/pdf-tools"}}}) +
                             link("alice/tools", rev_a, "SKILL.md");
    const auto derived = derive(skill(), page);
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->install, github_recipe(rev_a, "."));
    EXPECT_EQ(derived->source, "https://site.example/k/pdf-tools");
}

// In turn: no owner, no slug, no @ sign, a dot in the owner, and capitals in the slug. The pages
// hold no links and the fake GitHub has no answers prepared, so nothing else can supply a recipe.
TEST_F(LivePage, MalformedRegistryCommandsGiveNothing) {
    for (const char* command :
         {"clawhub install @", "clawhub install @alice", "clawhub install alice/x",
          "clawhub install @al.ice/pdf-tools", "clawhub install @alice/PDF"}) {
        EXPECT_FALSE(recipe(skill(), data_block({{"openclaw", {command}}}))) << command;
    }
}

// Failing to reach GitHub is not an error of the derivation: the item comes back without a recipe.
TEST_F(LivePage, NoRecipeWithoutLinksOrAReachableGithub) {
    const auto derived = derive(skill(), "<html>nothing here</html>");
    ASSERT_TRUE(derived);
    EXPECT_FALSE(derived->install);
}

// Without links it takes three requests: the default branch, that branch's commit, then the tree
// at that commit. Folder names match without regard to case, and x/PDF-Tools wins over the deeper
// deep/nested/pdf-tools although it is listed later. The recipe keeps the spelling from the tree,
// since paths in a repository are case-sensitive.
TEST_F(LivePage, RestApiPinsTheDefaultBranchAndPicksTheFolderFromTheTree) {
    github.answer_json("/repos/alice/tools", R"({"default_branch":"main"})");
    github.answer_json("/repos/alice/tools/commits/main", fmt::format(R"({{"sha":"{}"}})", rev_b));
    github.answer_json(fmt::format("/repos/alice/tools/git/trees/{}?recursive=1", rev_b),
                       json{{"tree",
                             {{{"type", "blob"}, {"path", "deep/nested/pdf-tools/SKILL.md"}},
                              {{"type", "tree"}, {"path", "pdf-tools"}},
                              {{"type", "blob"}, {"path", "other/SKILL.md"}},
                              {{"type", "blob"}, {"path", "x/PDF-Tools/SKILL.md"}}}}}
                           .dump());
    EXPECT_EQ(recipe(skill(), "<html></html>"), github_recipe(rev_b, "x/PDF-Tools"));
    EXPECT_EQ(github.log().size(), 3U);
}

// The link already gives the folder, so a single request turns v1.2 into a full revision; the log
// shows that neither the default branch nor the tree was asked for. The name is no skill name, so
// the expected recipe also carries the folder made from the slug.
TEST_F(LivePage, RestApiTakesTheOnlySkillLinksReference) {
    github.answer_json("/repos/alice/tools/commits/v1.2", fmt::format(R"({{"sha":"{}"}})", rev_a));
    const auto found =
        recipe(skill("PDF Tools"), link("alice/tools", "v1.2", "tools/pdf/SKILL.md"), "pdf-tools");
    EXPECT_EQ(found, add_recipe_folder(github_recipe(rev_a, "tools/pdf"), "pdf-tools"));
    EXPECT_EQ(github.log(), std::vector<std::string>{"/repos/alice/tools/commits/v1.2"});
}

// The reference is checked before it becomes part of a request path, and there is no fallback to
// the default branch: the log stays empty.
TEST_F(LivePage, RestApiRefusesAReferenceOfBadForm) {
    EXPECT_FALSE(recipe(skill(), link("alice/tools", "a..b", "SKILL.md")));
    EXPECT_TRUE(github.log().empty());
}

// Neither a nor b is named like the skill, and the derivation does not guess between them.
TEST_F(LivePage, RestApiTreeWithSeveralUnnamedFoldersGivesNothing) {
    github.answer_json("/repos/alice/tools", R"({"default_branch":"main"})");
    github.answer_json("/repos/alice/tools/commits/main", fmt::format(R"({{"sha":"{}"}})", rev_a));
    github.answer_json(
        fmt::format("/repos/alice/tools/git/trees/{}?recursive=1", rev_a),
        R"({"tree":[{"type":"blob","path":"a/SKILL.md"},{"type":"blob","path":"b/SKILL.md"}]})");
    EXPECT_FALSE(recipe(skill(), ""));
}

// The URL appears twice, under antigravity and inside the codex command, and the two must agree
// for an HTTP recipe. The claude command is the stdio alternative; when it is empty the key is
// left out, so there is nothing to fall back to.
json mcp_block(const std::string& url, const std::string& codex, const std::string& claude = "") {
    json value = {{"antigravity", {url}}, {"codex", {codex}}};
    if (!claude.empty()) {
        value["claude"] = {claude};
    }
    return value;
}

// The recipe holds the normalised URL: the host is lowercased and an empty path becomes "/". The
// command's name, weather, is accepted here although the slug is weather-pro.
TEST_F(LivePage, HttpRecipeFromTheAgreeingCommands) {
    const std::string url = "https://MCP.Weather.example";
    EXPECT_EQ(recipe(mcp_server(), data_block(mcp_block(url, "codex mcp add weather --url " + url)),
                     "weather-pro"),
              (json{{"kind", "mcp"},
                    {"config", {{"type", "http"}, {"url", "https://mcp.weather.example/"}}}}));
}

TEST_F(LivePage, HttpRefusalsFallBackToTheStdioCommand) {
    const std::string claude = "claude mcp add weather -- npx -y @weather/mcp";
    const json stdio = {
        {"kind", "mcp"},
        {"config", {{"type", "stdio"}, {"command", "npx"}, {"args", {"-y", "@weather/mcp"}}}}};
    // Each row breaks one condition: the server name, a port other than the default, a fragment
    // (even an empty one), a numeric host, a local or single-label name, a trailing dot, plain
    // http, user information, braces, or length. The hexadecimal host is the dotted one written as
    // one number: 5d, b8, d8 and 22 are 93, 184, 216 and 34.
    const struct {
        std::string url;
        std::string name;
    } refused[] = {
        {"https://mcp.weather.example/", "weather-pro-max"},
        {"https://mcp.weather.example:8443/", "weather"},
        {"https://mcp.weather.example/#x", "weather"},
        {"https://mcp.weather.example/#", "weather"},
        {"https://93.184.216.34/", "weather"},
        {"https://0x5db8d822/", "weather"},
        {"https://[2001:db8::1]/", "weather"},
        {"https://weather.local/", "weather"},
        {"https://weather.internal/", "weather"},
        {"https://weather.localhost/", "weather"},
        {"https://weather.example./", "weather"},
        {"https://weather/", "weather"},
        {"http://mcp.weather.example/", "weather"},
        {"https://me@mcp.weather.example/", "weather"},
        {"https://mcp.weather.example/{x}", "weather"},
        {"https://mcp.weather.example/" + std::string(2048, 'a'), "weather"},
    };
    for (const auto& c : refused) {
        const std::string page =
            data_block(mcp_block(c.url, "codex mcp add " + c.name + " --url " + c.url, claude));
        // Getting exactly the stdio recipe shows that the URL was refused and that the refusal did
        // not stop the derivation.
        EXPECT_EQ(recipe(mcp_server(), page, "weather-pro"), stdio) << c.url << " " << c.name;
    }
    // No claude command is given here, so two URLs that differ leave no recipe at all.
    const std::string mismatch = data_block(
        mcp_block("https://a.example/", "codex mcp add weather --url https://b.example/"));
    EXPECT_FALSE(recipe(mcp_server(), mismatch, "weather"));
}

// Port 443 is the default for https, so normalising drops it, while the query is kept.
TEST_F(LivePage, HttpAllowsAQueryAndTheDefaultPort) {
    const std::string url = "https://mcp.weather.example:443/v1?key=a";
    EXPECT_EQ(
        (*recipe(mcp_server(), data_block(mcp_block(url, "codex mcp add weather --url " + url)),
                 "weather"))["config"]["url"],
        "https://mcp.weather.example/v1?key=a");
}

TEST_F(LivePage, StdioTakesOneToSixteenPlainArguments) {
    // Builds a claude command with count arguments after the program. The double space after the
    // dashes is deliberate input: extra spaces must not become empty arguments.
    const auto page = [](int count, const std::string& command = "npx") {
        std::string line = "claude mcp add w --  " + command;
        for (int i = 0; i < count; ++i) {
            line += " arg" + std::to_string(i);
        }
        return data_block({{"claude", {line}}});
    };
    const auto sixteen = recipe(mcp_server(), page(16));
    ASSERT_TRUE(sixteen);
    // The program itself is not counted, so 16 arguments pass and 17 fail.
    EXPECT_EQ((*sixteen)["config"]["args"].size(), 16U);
    EXPECT_FALSE(recipe(mcp_server(), page(17)));
    EXPECT_FALSE(recipe(mcp_server(), page(0)));
    // The count is fine here; node is refused as a program, while npx and uvx are taken.
    EXPECT_FALSE(recipe(mcp_server(), page(2, "node")));
    EXPECT_TRUE(recipe(mcp_server(), page(1, "uvx")));
    // A semicolon makes an argument not plain, and in the next check a line lacking the "claude
    // mcp add" start is not read as a command.
    EXPECT_FALSE(recipe(mcp_server(), data_block({{"claude", {"claude mcp add w -- npx a;rm"}}})));
    EXPECT_FALSE(recipe(mcp_server(), data_block({{"claude", {"npx pkg"}}})));
}

// The pinned root link would give a skill its recipe at once, but an MCP server takes its recipe
// from the data block alone.
TEST_F(LivePage, AnMcpServerWithoutABlockHasNoRecipe) {
    const auto derived = derive(mcp_server(), link("alice/tools", rev_a, "SKILL.md"));
    ASSERT_TRUE(derived);
    EXPECT_FALSE(derived->install);
}

} // namespace
} // namespace zuv::catalog
