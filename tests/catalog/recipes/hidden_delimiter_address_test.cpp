// An MCP address whose host hides a delimiter ("127.0.0.1\uFF0F.example.com" maps to
// "127.0.0.1/.example.com", which reads back as loopback) from a live page to the installer's
// reading: the page gives no recipe, and a recipe holding the address is refused.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/recipes/install_recipe.hpp"
#include "catalog/recipes/live_page_recipe.hpp"

namespace zuv::catalog {
namespace {

using nlohmann::json;

constexpr char registry_host[] = "clawhub.example";

struct Address {
    const char* name;
    const char* url;
};

void PrintTo(const Address& address, std::ostream* out) {
    *out << address.name;
}

class HiddenDelimiterAddress : public ::testing::TestWithParam<Address> {};

Item weather_server() {
    Item item;
    item.id = "zuv-live:weather";
    item.name = "Weather";
    item.type = "mcp";
    item.source = "https://site.example/k/weather";
    return item;
}

// The item as derived from a live page whose agent commands name the URL.
Item derived_from_page(const std::string& url) {
    const json block = {{"antigravity", {url}}, {"codex", {"codex mcp add weather --url " + url}}};
    const std::string page =
        R"(<script type="application/json" id="kur-veri">)" + block.dump() + "</script>";
    const PageReader reader = [&](const std::string&, std::string_view) {
        return std::expected<std::string, std::string>(page);
    };
    const LivePagePeers peers{
        .site = "https://site.example",
        .registry_host = registry_host,
        .github = {.api_base = "http://127.0.0.1:9", .web_host = "github.example", .clock = {}}};
    auto item = derive_live_recipe(weather_server(), "weather", reader, peers);
    EXPECT_TRUE(item) << item.error();
    return item ? std::move(*item) : weather_server();
}

TEST_P(HiddenDelimiterAddress, APageGivesNoRecipeTheInstallerTakes) {
    const Item item = derived_from_page(GetParam().url);
    EXPECT_FALSE(item.install) << item.install->dump();
    const auto recipe = read_install_recipe(item, registry_host);
    ASSERT_FALSE(recipe) << std::get<McpHttpRecipe>(*recipe).url;
    EXPECT_EQ(recipe.error(), no_recipe_text);
}

TEST_P(HiddenDelimiterAddress, ARecipeHoldingItIsRefused) {
    Item item = weather_server();
    item.install = {{"kind", "mcp"}, {"config", {{"type", "http"}, {"url", GetParam().url}}}};
    const auto recipe = read_install_recipe(item, registry_host);
    ASSERT_FALSE(recipe) << std::get<McpHttpRecipe>(*recipe).url;
    EXPECT_EQ(recipe.error(), "Bad hostname");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenDelimiterAddress,
    ::testing::Values(Address{"FullwidthSolidus", "https://127.0.0.1\xEF\xBC\x8F.example.com/mcp"},
                      Address{"FourPerEmSpace", "https://127.0.0.1\xE2\x80\x85.example.com/mcp"},
                      Address{"FullwidthQuestionMark",
                              "https://127.0.0.1\xEF\xBC\x9F.example.com/mcp"},
                      Address{"VerticalLine", "https://127.0.0.1|.example.com/mcp"},
                      Address{"EncodedSolidus", "https://127.0.0.1%2F.example.com/mcp"}),
    [](const ::testing::TestParamInfo<Address>& test) { return std::string(test.param.name); });

// The same page with a plain public address gives the recipe, so the refusals above are the
// host's and not the fixture's.
TEST(HiddenDelimiterAddressFixture, APublicAddressGivesTheRecipe) {
    const Item item = derived_from_page("https://mcp.example.com/mcp");
    const auto recipe = read_install_recipe(item, registry_host);
    ASSERT_TRUE(recipe) << recipe.error();
    EXPECT_EQ(std::get<McpHttpRecipe>(*recipe).url, "https://mcp.example.com/mcp");
}

} // namespace
} // namespace zuv::catalog
