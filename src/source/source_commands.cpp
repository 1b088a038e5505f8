/*
 * Binds `source_read` to a handler that looks the item up by id, packs the call's arguments into a
 * request and hands both to source_read_body with the data folder and the peers. The handler
 * captures nothing: catalog, folders and peer settings are passed to it at each call.
 */
#include "source/source_commands.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <utility>

#include "base/try.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/commands/item_lookup.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "source/source_read.hpp"
#include "storage/folders.hpp"

namespace zuv::source {

void bind_source_commands(dispatch::CommandBindings& bindings) {
    // The item is looked up first; the reading itself keeps nothing once the call answers.
    dispatch::bind<"source_read">(
        bindings,
        [](std::string id, std::string section, std::string path, std::string revision,
           std::uint32_t page, bool refresh, catalog::CatalogState& catalogs,
           storage::Folders& folders,
           config::PeerConfig& peers) -> std::expected<Envelope, std::string> {
            // A failed lookup ends the call here with its error, before the peers' settings are
            // read.
            const catalog::Item item = ZUV_TRY(catalog::find_catalog_entry(catalogs, id));
            return source_read_body(
                item,
                SourceReadRequest{.section = std::move(section),
                                  .path = std::move(path),
                                  .revision = std::move(revision),
                                  .page = page,
                                  .refresh = refresh},
                SourceReadContext{.dataDir = folders.dataDir, .peers = read_source_peers(peers)});
        });
}

} // namespace zuv::source
