/*
 * Turns one live item's page into an install recipe. The slug is checked and made into an address,
 * the page is read once through the caller's reader and must be UTF-8 throughout, and its data
 * block is then extracted. A skill tries three sources in a fixed order, and any other type needs
 * the block and tries the HTTP recipe before the stdio one. An absent recipe is a normal result,
 * not an error.
 */
#include "catalog/recipes/live_page_recipe.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include <unicode/utf8.h>

#include "catalog/live/live_record.hpp"
#include "catalog/recipes/mcp_recipes.hpp"
#include "catalog/recipes/page_data_block.hpp"
#include "catalog/recipes/skill_folders.hpp"
#include "catalog/skill_names.hpp"
#include "url/url.hpp"

namespace zuv::catalog {
namespace {

// Where the page stops being UTF-8, described; none when all of it is.
std::optional<std::string> utf8_fault(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t offset = 0;
    while (offset < length) {
        const std::int64_t start = offset;
        // U8_NEXT works on 32-bit offsets; step through the text in windows of at most 4 bytes.
        std::int32_t step = 0;
        // Near the end the window shrinks to what is left, so a cut-off sequence is a fault and
        // not a read past the text. A page ending in the bytes E2 82 gets a window of 2 and is
        // reported at the index of E2.
        const auto window = static_cast<std::int32_t>(std::min<std::int64_t>(4, length - start));
        UChar32 c = 0;
        U8_NEXT(bytes + start, step, window, c);
        if (c < 0) {
            return fmt::format("invalid utf-8 sequence from index {}", start);
        }
        offset = start + step;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> skill_recipe(std::string_view page,
                                           const std::optional<nlohmann::json>& block, Item& item,
                                           const LivePagePeers& peers, std::string_view slug) {
    std::optional<std::string> slug_folder;
    // The pinned links and the GitHub lookup work on this copy, which may carry a folder name made
    // from the slug. The registry lookup gets `item` itself, since its change of `source` has to
    // reach the caller.
    Item copy = item;
    if (!skill_name_valid(item.name)) {
        slug_folder = skill_name_from_slug(slug);
        if (slug_folder) {
            copy.name = *slug_folder;
        }
    }
    if (auto pinned = recipe_from_pinned_links(page, copy, peers.github.web_host)) {
        return add_recipe_folder(std::move(*pinned), slug_folder);
    }
    if (block) {
        if (auto registry = recipe_from_clawhub_command(*block, item, peers.registry_host)) {
            return registry;
        }
    }
    return recipe_from_github_api(page, copy, item.name, slug_folder, peers.github);
}

} // namespace

std::expected<Item, std::string> derive_live_recipe(Item item, std::string_view slug,
                                                    const PageReader& read_page,
                                                    const LivePagePeers& peers) {
    // The slug goes into the address as it stands, so this check has to come before the address is
    // built.
    if (!is_live_slug(slug)) {
        return std::unexpected(std::string(invalid_live_slug_text));
    }
    const auto address = url::parse_url(peers.site + "/k/" + std::string(slug));
    if (!address) {
        return std::unexpected(address.error());
    }
    auto page = read_page(address->serialize(), "text/html");
    if (!page) {
        return std::unexpected(std::move(page.error()));
    }
    if (auto fault = utf8_fault(*page)) {
        return std::unexpected(std::move(*fault));
    }
    const std::optional<nlohmann::json> block = extract_data_block(*page);
    if (item.type == "skill") {
        // A skill is tried even without a block, because the pinned links and the GitHub lookup
        // read the page text itself.
        item.install = skill_recipe(*page, block, item, peers, slug);
    } else if (block) {
        item.install = mcp_http_recipe_from_page(*block, slug);
        if (!item.install) {
            item.install = mcp_stdio_recipe_from_page(*block);
        }
    }
    return item;
}

} // namespace zuv::catalog
