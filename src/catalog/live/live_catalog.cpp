/*
 * Puts a live catalogue together from an HTTP client, a records folder under the data folder and
 * two indexes over the embedded items. The client is built first, so if that fails no index is
 * computed.
 */
#include "catalog/live/live_catalog.hpp"

#include <utility>

#include "catalog/catalog.hpp"
#include "http/user_agents.hpp"

namespace zuv::catalog {
namespace {

EmbeddedIds index_ids(const std::vector<Item>& items) {
    EmbeddedIds ids;
    // Counts repeated ids too, so it can exceed the size of the map; lookups compare it with the
    // catalogue's item count.
    ids.itemCount = items.size();
    ids.first.reserve(items.size());
    for (std::size_t position = 0; position < items.size(); ++position) {
        // try_emplace leaves an existing key alone, so the lowest position wins, as in a scan from
        // the front: ids a, b, a give a at 0 and b at 1.
        ids.first.try_emplace(items[position].id, position);
    }
    return ids;
}

} // namespace

http::ClientSettings live_client_settings() {
    using namespace std::chrono_literals;
    return http::ClientSettings{
        .user_agent = std::string(http::live_catalog_user_agent),
        .connect_timeout = 3s,
        .total_timeout = 7s,
    };
}

std::expected<std::shared_ptr<LiveCatalog>, std::string>
new_live_catalog(const std::filesystem::path& data_dir, const Catalog& catalog,
                 http::ClientSettings settings) {
    auto client = http::HttpClient::build(std::move(settings));
    if (!client) {
        return std::unexpected(std::move(client.error()));
    }
    return std::make_shared<LiveCatalog>(data_dir / "live-items", std::move(*client),
                                         build_local_index(catalog.items),
                                         index_ids(catalog.items));
}

} // namespace zuv::catalog
