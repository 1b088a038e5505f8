// The install recipe of a live item derived from its page on the site and, where the page does
// not pin one, from GitHub's REST API (a fake on 127.0.0.1). Input, in parts separated by
// "---8<---" lines: the item's JSON, its slug, the page, then the API's answers for the
// repository, the commit and the tree.
//
// Every recipe derived must pass the installer's reading (read_install_recipe), and a GitHub
// recipe's folder must be "." or a safe relative path; the derivation asks for the item's own
// page and only the item's repository of the API, and changes nothing of the item but its
// recipe (and, for a registry recipe, its source).

#include "catalog/recipes/live_page_recipe.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalog/item.hpp"
#include "catalog/recipes/install_recipe.hpp"
#include "json/writer.hpp"
#include "storage/relative_path.hpp"
#include "support/check.hpp"
#include "support/fake_github_api.hpp"
#include "support/input_text.hpp"
#include "url/url.hpp"

namespace zuv::fuzz {
namespace {

constexpr std::string_view site_url = "https://zuvskills.example";
constexpr std::string_view registry_host = "clawhub.ai";
constexpr std::string_view github_web_host = "github.com";

void check_recipe(const catalog::Item& item) {
    const auto checked = catalog::read_install_recipe(item, registry_host);
    expect(checked.has_value(), "a derived recipe passes the installer's reading", [&] {
        return json::dump(*item.install) + "\n" + (checked ? std::string() : checked.error());
    });
    if (const auto* github = std::get_if<catalog::GithubSkillRecipe>(&*checked)) {
        expect(github->directory == "." || storage::validate_relative_path(github->directory),
               "a derived GitHub recipe names a safe folder of the repository",
               [&] { return github->directory; });
    }
    expect((item.type == "skill") ==
               (std::holds_alternative<catalog::GithubSkillRecipe>(*checked) ||
                std::holds_alternative<catalog::RegistrySkillRecipe>(*checked)),
           "a skill gets a skill recipe and an MCP server a server recipe");
}

// The derived item is the item given, but for its recipe and a registry recipe's source.
void check_unchanged(catalog::Item given, catalog::Item derived) {
    given.install.reset();
    derived.install.reset();
    derived.source = given.source;
    expect(derived == given, "the derivation changes nothing but the recipe");
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    // The one fake GitHub of the program; each run sets its answers before it derives.
    static fuzz::FakeGithubApi github;
    const auto parts = fuzz::input_parts(fuzz::input_text(data, size), 6);
    const auto item = catalog::read_item(parts[0]);
    if (!item) {
        return 0;
    }
    github.serve({.repository = std::string(parts[3]),
                  .commit = std::string(parts[4]),
                  .tree = std::string(parts[5])});
    const std::string slug(parts[1]);
    const catalog::LivePagePeers peers{
        .site = std::string(fuzz::site_url),
        .registry_host = std::string(fuzz::registry_host),
        .github = {.api_base = github.base(), .web_host = std::string(fuzz::github_web_host)},
    };
    std::vector<std::string> pages_read;
    const catalog::PageReader read_page = [&](const std::string& url, std::string_view accept) {
        fuzz::expect(accept == "text/html", "the page is asked for as HTML");
        pages_read.push_back(url);
        return std::expected<std::string, std::string>(std::string(parts[2]));
    };
    const auto derived = catalog::derive_live_recipe(*item, slug, read_page, peers);
    if (!derived) {
        return 0;
    }
    const auto address = url::parse_url(std::string(fuzz::site_url) + "/k/" + slug);
    fuzz::expect(pages_read.size() == 1 && address && pages_read.front() == address->serialize(),
                 "the derivation reads the item's own page once");
    for (const std::string& path : github.requested()) {
        fuzz::expect(
            path.starts_with("/repos/" + item->repo + "/") || path == "/repos/" + item->repo,
            "the derivation asks the API about the item's repository only", [&] { return path; });
    }
    fuzz::check_unchanged(*item, *derived);
    if (derived->install) {
        fuzz::check_recipe(*derived);
    }
    return 0;
}
