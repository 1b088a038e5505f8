// zuv-catalog-build: makes the catalogue archive from the public source records.
//
//   zuv-catalog-build --sources DIR --output FILE --generated-at TIME
//
// DIR holds github-skills.json, clawhub-skills.json and mcp-servers.json; TIME is the RFC 3339
// UTC time (six fractional digits) written into the archive. The pages of the items are on the
// hosts the program is built with. Nothing is read from the network. An item whose id has none
// of the catalogue's forms stops the run before anything is written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "catalog/catalog.hpp"
#include "catalog/catalog_ids.hpp"
#include "catalog_assembly.hpp"
#include "catalog_sources.hpp"
#include "config/peer_config.hpp"

namespace {

struct Arguments {
    std::filesystem::path sources;
    std::filesystem::path output;
    std::string generated_at;
};

bool parse_arguments(int argc, char** argv, Arguments& out) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--sources") {
            out.sources = value;
        } else if (flag == "--output") {
            out.output = value;
        } else if (flag == "--generated-at") {
            out.generated_at = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !out.sources.empty() && !out.output.empty() &&
           !out.generated_at.empty();
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parse_arguments(argc, argv, arguments)) {
        fmt::print(stderr,
                   "usage: zuv-catalog-build --sources DIR --output FILE --generated-at TIME\n");
        return 2;
    }
    auto sources = zuv::catalog_tool::read_sources(arguments.sources);
    if (!sources) {
        fmt::print(stderr, "{}\n", sources.error());
        return 1;
    }
    const zuv::config::PeerConfig peers = zuv::config::build_peer_config();
    const zuv::catalog_tool::Hosts hosts{
        .github_web = peers.githubWeb,
        .skills_registry = peers.skillsRegistry,
        .mcp_registry = peers.mcpRegistry,
    };
    const auto assembly =
        zuv::catalog_tool::assemble_catalog(*sources, hosts, arguments.generated_at);
    for (const std::string& note : assembly.notes) {
        fmt::print(stderr, "{}\n", note);
    }
    // A record read wrongly from a source list must not ship under a malformed id.
    bool ids_valid = true;
    for (const zuv::catalog::Item& item : assembly.catalog.items) {
        if (!zuv::catalog::is_embedded_id(item.id)) {
            fmt::print(stderr, "an id of no catalogue form: {}\n", item.id);
            ids_valid = false;
        }
    }
    if (!ids_valid) {
        return 1;
    }

    std::string document;
    zuv::catalog::write_catalog(assembly.catalog, document);
    // What is written must read back as the same catalogue.
    const auto check = zuv::catalog::read_catalog(document);
    if (!check || check->items != assembly.catalog.items) {
        fmt::print(stderr, "the archive does not read back: {}\n",
                   check ? std::string("items differ") : check.error().to_string());
        return 1;
    }
    std::ofstream out(arguments.output, std::ios::binary | std::ios::trunc);
    out << document;
    out.close();
    if (!out) {
        fmt::print(stderr, "cannot write {}\n", arguments.output.string());
        return 1;
    }
    fmt::print("{}: {} items, {} bytes\n", arguments.output.string(), assembly.catalog.items.size(),
               document.size());
    return 0;
}
