#pragma once
// The install recipe of a live item, read from its page on the site ("/k/{slug}"): a skill's
// from a pinned GitHub link, else from the registry command, else through GitHub's REST API;
// an MCP server's from the agent commands of the page's data block.
//
//   auto item = derive_live_recipe(std::move(record.item), record.slug, read_page, peers);
//   if (!item) return std::unexpected(item.error()); // the page could not be read
//   item->install; // set, or still absent when the page gives no recipe

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/item.hpp"
#include "catalog/recipes/skill_recipes.hpp"

namespace zuv::catalog {

// GET of an absolute URL with this Accept value: the body, or the error text to answer.
using PageReader = std::function<std::expected<std::string, std::string>(const std::string& url,
                                                                         std::string_view accept)>;

struct LivePagePeers {
    std::string site;          // the site's base URL, without a trailing "/"
    std::string registry_host; // the skills registry's host
    GithubApiPeers github;
};

inline constexpr std::string_view invalid_live_slug_text = "Invalid ZUV catalog identifier.";

// Reads the page and sets the item's `install` (it stays absent when the page yields none; for
// a registry recipe the item's `source` becomes the registry page). Fails only with the slug
// text, the URL parser's text, the reader's text or the UTF-8 fault of the page.
[[nodiscard]] std::expected<Item, std::string> derive_live_recipe(Item item, std::string_view slug,
                                                                  const PageReader& read_page,
                                                                  const LivePagePeers& peers);

} // namespace zuv::catalog
