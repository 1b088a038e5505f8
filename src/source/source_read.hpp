#pragma once
// The body of `source_read`: an item's source read for one section. The checks run in a fixed
// order, each failing with its own Turkish text: the repository's form, the source address,
// the recipe's folder, the client, the revision and its pin, the page, and last the section's
// name. The "external" section skips them all and reads the item's registry record instead.
//
//   auto envelope = source_read_body(item, {.section = "commits", .path = "", .revision = rev,
//                                           .page = 1, .refresh = false},
//                                    {.dataDir = folders.dataDir,
//                                     .peers = read_source_peers(peers)});

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

#include "catalog/item.hpp"
#include "source/envelope.hpp"
#include "source/source_client.hpp"
#include "source/source_peers.hpp"
#include "source/source_repo.hpp"

namespace zuv::source {

struct SourceReadRequest {
    std::string section;
    std::string path;
    std::string revision;
    std::uint32_t page = 0;
    bool refresh = false;
};

struct SourceReadContext {
    std::filesystem::path dataDir;
    SourcePeers peers;
    SourceClientOptions options{};
};

// The item's repository, folder and pin, or the text of the first check that fails.
[[nodiscard]] std::expected<SourceRepo, std::string> read_source_repo(const catalog::Item& item,
                                                                      const SourcePeers& peers);

[[nodiscard]] std::expected<Envelope, std::string>
source_read_body(const catalog::Item& item, const SourceReadRequest& request,
                 const SourceReadContext& context);

} // namespace zuv::source
