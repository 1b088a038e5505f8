/*
 * Checks how read_install_recipe turns the install JSON of an item into a typed recipe, or into a
 * refusal text. Small builders make an accepted recipe of each kind, and the tests then alter
 * members to break or stretch one rule. Refusals run as one table through RecipeRefusal; accepted
 * recipes have tests of their own that read the matching alternative out of the resulting variant.
 * Nothing here touches the disk or the network, and no state passes between tests.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/recipes/install_recipe.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;

// The host that a registry item's source must be on. It is passed to every call, also for the
// kinds that have no use for it.
constexpr char recipe_registry_host[] = "clawhub.example";
constexpr char revision[] = "0123456789abcdef0123456789abcdef01234567";

// The default source fits the defaults of registry(): its path /alice/skills/my-skill names the
// same owner and slug. Changing either side alone makes a registry recipe fail.
Item item_with(std::optional<json> install, std::string name = "my-skill",
               std::string source = "https://clawhub.example/alice/skills/my-skill") {
    Item item;
    item.id = "zuv-live:my-skill";
    item.name = std::move(name);
    item.type = "skill";
    item.source = std::move(source);
    item.install = std::move(install);
    return item;
}

// Starts from an accepted recipe and lays the changes over it. A null removes the member, so
// github({{"repo", nullptr}}) has no repo at all; for that reason a member that is present with
// the value null cannot be built this way.
json github(json changes = json::object()) {
    json recipe = {{"kind", "skill"},
                   {"repo", "alice/tools"},
                   {"revision", revision},
                   {"directory", "skills/my-skill"}};
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            recipe.erase(key);
        } else {
            recipe[key] = value;
        }
    }
    return recipe;
}

// The same overlay rule as github(), on the registry form. It is the provider member, together
// with the kind, that marks this form.
json registry(json changes = json::object()) {
    json recipe = {
        {"kind", "skill"}, {"provider", "clawhub"}, {"owner", "alice"}, {"slug", "my-skill"}};
    for (const auto& [key, value] : changes.items()) {
        if (value.is_null()) {
            recipe.erase(key);
        } else {
            recipe[key] = value;
        }
    }
    return recipe;
}

// The arguments are JSON so that wrong shapes can be passed too: stdio({"pkg"}) gives a list of
// one text, whereas stdio("pkg") gives a bare text where a list belongs.
json stdio(json args, std::string command = "npx") {
    return {{"kind", "mcp"}, {"config", {{"type", "stdio"}, {"command", command}, {"args", args}}}};
}

// Only the address and the type vary. The scheme, the user part and the rest are judged from the
// address text itself.
json http(json url, std::string type = "http") {
    return {{"kind", "mcp"}, {"config", {{"type", type}, {"url", url}}}};
}

// One table row: the name becomes the test's suffix, so it must be unique and made of letters and
// digits, and the text is the complete error expected.
struct Refusal {
    const char* name;
    Item item;
    std::string text;
};

class RecipeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RecipeRefusal, GivesTheRulesText) {
    const auto recipe = read_install_recipe(GetParam().item, recipe_registry_host);
    // Fatal on purpose: calling error() on a result that holds a recipe would be undefined
    // behaviour.
    ASSERT_FALSE(recipe);
    EXPECT_EQ(recipe.error(), GetParam().text);
}

// Plain letters throughout, so the length of 201 is the one thing about this argument that can be
// refused.
const std::string long_arg(201, 'a');

// Missing and malformed members have different texts. An absent owner and an owner of 5 both count
// as missing, and so do arguments that are absent or not a list, while an empty list is an invalid
// command. The revision rows of 39 and 41 digits sit on either side of the accepted 40. The folder
// "con" meets the naming rule but is a device name on Windows, so it is refused as an unsafe path.
// An address that cannot be parsed gives its own message instead of the shared one for refused
// links.
INSTANTIATE_TEST_SUITE_P(
    Rules, RecipeRefusal,
    ::testing::Values(
        Refusal{"NoInstall", item_with(std::nullopt),
                "[no-recipe] Bu kaydın sayfasında uygulamanın çalıştırabileceği bir kurulum "
                "komutu yok."},
        Refusal{"RegistryOwnerMissing", item_with(registry({{"owner", nullptr}})),
                "Kaynak sahibi eksik."},
        Refusal{"RegistryOwnerNotText", item_with(registry({{"owner", 5}})),
                "Kaynak sahibi eksik."},
        Refusal{"RegistrySlugMissing", item_with(registry({{"slug", nullptr}})),
                "Skill adı eksik."},
        Refusal{"RegistryExtraMember", item_with(registry({{"folder", "x"}})),
                "clawhub kaynağı doğrulanamadı."},
        Refusal{"RegistryOtherOwner", item_with(registry({{"owner", "bob"}})),
                "clawhub kaynağı doğrulanamadı."},
        Refusal{"RegistryOtherSlug", item_with(registry({{"slug", "other"}})),
                "clawhub kaynağı doğrulanamadı."},
        Refusal{"RegistrySourceElsewhere",
                item_with(registry(), "my-skill", "https://other.example/alice/skills/my-skill"),
                "clawhub kaynağı doğrulanamadı."},
        Refusal{"GithubNameNotStandard", item_with(github(), "My Skill"),
                "Skill adı standart dosya düzenine uygun değil."},
        Refusal{"GithubFolderNotStandard", item_with(github({{"folder", "Bad_Name"}})),
                "Skill adı standart dosya düzenine uygun değil."},
        Refusal{"GithubFolderReservedOnWindows", item_with(github({{"folder", "con"}})),
                "Güvensiz dosya yolu."},
        Refusal{"GithubRepoMissing", item_with(github({{"repo", nullptr}})),
                "Kaynak deposu eksik."},
        Refusal{"GithubRepoTwoSlashes", item_with(github({{"repo", "a/b/c"}})),
                "Geçersiz kaynak deposu."},
        Refusal{"GithubRepoEmptyPart", item_with(github({{"repo", "a/"}})),
                "Geçersiz kaynak deposu."},
        Refusal{"GithubRepoDotDot", item_with(github({{"repo", "../b"}})),
                "Geçersiz kaynak deposu."},
        Refusal{"GithubRepoNoSlash", item_with(github({{"repo", "ab"}})),
                "Geçersiz kaynak deposu."},
        Refusal{"GithubRepoOddCharacter", item_with(github({{"repo", "a/b c"}})),
                "Geçersiz kaynak deposu."},
        Refusal{"GithubRevisionMissing", item_with(github({{"revision", nullptr}})),
                "Sabit sürüm eksik."},
        Refusal{"GithubRevision39", item_with(github({{"revision", std::string(39, 'a')}})),
                "Kaynak sürümü doğrulanamadı."},
        Refusal{"GithubRevision41", item_with(github({{"revision", std::string(41, 'a')}})),
                "Kaynak sürümü doğrulanamadı."},
        Refusal{"GithubRevisionNotHex",
                item_with(github({{"revision", std::string(39, 'a') + "g"}})),
                "Kaynak sürümü doğrulanamadı."},
        Refusal{"GithubDirectoryMissing", item_with(github({{"directory", nullptr}})),
                "Skill klasörü eksik."},
        Refusal{"StdioOtherCommand", item_with(stdio({"pkg"}, "node")), "Geçersiz MCP komutu."},
        Refusal{
            "StdioNoArgs",
            item_with(json{{"kind", "mcp"}, {"config", {{"type", "stdio"}, {"command", "npx"}}}}),
            "MCP komutu eksik."},
        Refusal{"StdioArgsNotList", item_with(stdio("pkg")), "MCP komutu eksik."},
        Refusal{"StdioEmptyArgs", item_with(stdio(json::array())), "Geçersiz MCP komutu."},
        Refusal{"Stdio17Args", item_with(stdio(json(std::vector<std::string>(17, "a")))),
                "Geçersiz MCP komutu."},
        Refusal{"StdioArgTooLong", item_with(stdio({long_arg})), "Geçersiz MCP komutu."},
        Refusal{"StdioArgEmpty", item_with(stdio({""})), "Geçersiz MCP komutu."},
        Refusal{"StdioArgWithSpace", item_with(stdio({"a b"})), "Geçersiz MCP komutu."},
        Refusal{"StdioArgNotText", item_with(stdio({1})), "Geçersiz MCP komutu."},
        Refusal{"McpNoConfig", item_with(json{{"kind", "mcp"}}), "MCP adresi eksik."},
        Refusal{"McpConfigNotObject", item_with(json{{"kind", "mcp"}, {"config", "x"}}),
                "MCP adresi eksik."},
        Refusal{"HttpNoUrl", item_with(json{{"kind", "mcp"}, {"config", {{"type", "http"}}}}),
                "MCP adresi eksik."},
        Refusal{"HttpPlainScheme", item_with(http("http://mcp.example/")),
                "Geçersiz MCP bağlantısı."},
        Refusal{"HttpTypeSse", item_with(http("https://mcp.example/", "sse")),
                "Geçersiz MCP bağlantısı."},
        Refusal{"HttpUserName", item_with(http("https://me@mcp.example/")),
                "Geçersiz MCP bağlantısı."},
        Refusal{"HttpPassword", item_with(http("https://:pw@mcp.example/")),
                "Geçersiz MCP bağlantısı."},
        Refusal{"HttpBraces", item_with(http("https://mcp.example/{tenant}")),
                "Geçersiz MCP bağlantısı."},
        Refusal{"HttpUnparsable", item_with(http("https://mcp example/")), "Bad hostname"},
        Refusal{"InstallText", item_with(json("skill")), "Desteklenmeyen kurulum yöntemi."},
        Refusal{"InstallNumber", item_with(json(3)), "Desteklenmeyen kurulum yöntemi."},
        Refusal{"InstallList", item_with(json::array({"skill"})),
                "Desteklenmeyen kurulum yöntemi."},
        Refusal{"NoKind", item_with(json{{"repo", "a/b"}}), "Desteklenmeyen kurulum yöntemi."},
        Refusal{"OtherKind", item_with(json{{"kind", "plugin"}}),
                "Desteklenmeyen kurulum yöntemi."}),
    [](const auto& test) { return std::string(test.param.name); });

// Accepted because the owner and the slug of the recipe agree with the path of the item's source,
// and the source is on the registry host.
TEST(ReadInstallRecipe, AcceptsARegistryRecipeOfItsOwnSource) {
    const auto recipe = read_install_recipe(item_with(registry()), recipe_registry_host);
    ASSERT_TRUE(recipe) << recipe.error();
    // std::get throws if the variant holds another alternative, so this line also proves which
    // kind of recipe was chosen.
    EXPECT_EQ(std::get<RegistrySkillRecipe>(*recipe),
              (RegistrySkillRecipe{.owner = "alice", .slug = "my-skill"}));
}

// Port 8443 does not disturb the match with a registry host given without one. The item is named
// "x", which shows that the slug is held against the source path and not against the item's name.
TEST(ReadInstallRecipe, RegistrySourceMayNameAPort) {
    const auto recipe = read_install_recipe(
        item_with(registry(), "x", "https://clawhub.example:8443/alice/skills/my-skill"),
        recipe_registry_host);
    ASSERT_TRUE(recipe) << recipe.error();
    EXPECT_EQ(std::get<RegistrySkillRecipe>(*recipe).slug, "my-skill");
}

TEST(ReadInstallRecipe, GithubRepoHasNoLengthBound) {
    // 306 characters are accepted here, while check_recipe_pin answers a repo of 201 characters as
    // unreachable. Reading a recipe therefore does not promise that its pin can be confirmed.
    const std::string repo = "alice/" + std::string(300, 'r');
    EXPECT_TRUE(read_install_recipe(item_with(github({{"repo", repo}})), recipe_registry_host));
}

// The recipe has no folder member, so "my-skill" in the result comes from the item's name. The
// directory is a separate matter: it is the path inside the repository and is kept as given.
TEST(ReadInstallRecipe, GithubFolderFallsBackToTheItemsName) {
    const auto by_name = read_install_recipe(item_with(github()), recipe_registry_host);
    ASSERT_TRUE(by_name) << by_name.error();
    EXPECT_EQ(std::get<GithubSkillRecipe>(*by_name),
              (GithubSkillRecipe{.folder = "my-skill",
                                 .repo = "alice/tools",
                                 .revision = revision,
                                 .directory = "skills/my-skill"}));

    // A valid folder makes up for a name that is no skill name; a folder that is not a text
    // does not.
    const auto by_folder = read_install_recipe(item_with(github({{"folder", "tools"}}), "My Tools"),
                                               recipe_registry_host);
    ASSERT_TRUE(by_folder) << by_folder.error();
    // "My Tools" would be refused as a folder name, so the recipe's own folder must have been used
    // and the item's name not held against it.
    EXPECT_EQ(std::get<GithubSkillRecipe>(*by_folder).folder, "tools");
    EXPECT_FALSE(
        read_install_recipe(item_with(github({{"folder", 3}}), "My Tools"), recipe_registry_host));
}

// Only the provider "clawhub" selects the registry form; with "other" the recipe is still read as
// a GitHub one, and the additional member does no harm, unlike in the registry form.
TEST(ReadInstallRecipe, AcceptsUpperCaseRevisionsAndAnyProviderButTheRegistry) {
    const std::string upper = "0123456789ABCDEF0123456789ABCDEF01234567";
    const auto recipe = read_install_recipe(
        item_with(github({{"revision", upper}, {"provider", "other"}, {"directory", "."}})),
        recipe_registry_host);
    ASSERT_TRUE(recipe) << recipe.error();
    // The capitals are kept as written. Folding to lower case belongs to pin_check_key, so code
    // that compares revisions has to allow for both spellings.
    EXPECT_EQ(std::get<GithubSkillRecipe>(*recipe).revision, upper);
    // A single dot is a valid directory and stands for the root of the repository.
    EXPECT_EQ(std::get<GithubSkillRecipe>(*recipe).directory, ".");
}

TEST(ReadInstallRecipe, AcceptsTheMcpShapes) {
    const auto remote =
        read_install_recipe(item_with(http("https://mcp.example/v1?x=1")), recipe_registry_host);
    ASSERT_TRUE(remote) << remote.error();
    // The address comes back with its path and query unchanged.
    EXPECT_EQ(std::get<McpHttpRecipe>(*remote).url, "https://mcp.example/v1?x=1");

    // Built from a vector so that the JSON is surely a list of texts. Sixteen is the largest count
    // accepted, as the table refuses 17, and the text shows that @, / and . are allowed in an
    // argument.
    const json args(std::vector<std::string>(16, "@scope/pkg@1.0"));
    // uvx is accepted next to the default npx, while the table refuses node.
    const auto local = read_install_recipe(item_with(stdio(args, "uvx")), recipe_registry_host);
    ASSERT_TRUE(local) << local.error();
    EXPECT_EQ(std::get<McpStdioRecipe>(*local).command, "uvx");
    EXPECT_EQ(std::get<McpStdioRecipe>(*local).args.size(), 16U);
}

} // namespace
} // namespace zuv::catalog
