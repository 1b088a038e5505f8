#include "catalog/registry_recipe.hpp"

#include <nlohmann/json.hpp>

#include "catalog/item.hpp"
#include "catalog/skill_names.hpp"
#include "url/url.hpp"

namespace zuv::catalog {

std::string url_host(std::string_view url) {
    const auto parts = url::parse_url(url);
    return parts ? parts->host : std::string();
}

std::optional<nlohmann::json> clawhub_recipe_from_url(const Item& item,
                                                      std::string_view registry_host) {
    if (item.type != "skill" || item.source.find("..") != std::string::npos) {
        return std::nullopt;
    }
    const auto url = url::parse_url(item.source);
    if (!url || url->scheme != "https" || registry_host.empty() || url->host != registry_host ||
        url->query || url->fragment || !url->username.empty() || url->password) {
        return std::nullopt;
    }
    // "/owner/skills/slug": exactly three segments after the leading "/".
    const std::string_view path = url->path;
    if (!path.starts_with('/')) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(1);
    const std::size_t first = rest.find('/');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t second = rest.find('/', first + 1);
    if (second == std::string_view::npos || rest.find('/', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view owner = rest.substr(0, first);
    const std::string_view middle = rest.substr(first + 1, second - first - 1);
    const std::string_view slug = rest.substr(second + 1);
    if (middle != "skills" || !check_owner_name(owner) || !skill_name_valid(slug)) {
        return std::nullopt;
    }
    return nlohmann::json{
        {"kind", "skill"}, {"provider", "clawhub"}, {"owner", owner}, {"slug", slug}};
}

void fill_embedded_recipes(std::vector<Item>& items, std::string_view registry_host) {
    for (Item& item : items) {
        if (!item.install) {
            item.install = clawhub_recipe_from_url(item, registry_host);
        }
    }
}

} // namespace zuv::catalog
