// An MCP server: its entry built from the recipe and put into the agent's configuration file,
// the file and its missing folders noted as created first.

#include "installer/config_edit/config_file.hpp"
#include "installer/config_edit/write_mcp_config.hpp"
#include "installer/mcp/mcp_entry.hpp"
#include "installer/mcp/mcp_map.hpp"
#include "installer/mcp/server_name.hpp"
#include "installer/recipes/install_ways.hpp"
#include "storage/created/missing_ancestors.hpp"
#include "text/lossy_utf8.hpp"

namespace zuv::installer {

// Builds the entry first, so a bad recipe fails before the configuration is read. The old state of
// the file and its folders is then noted, and write_mcp_config comes last, since after it the old
// state could no longer be observed.
std::expected<void, std::string> install_mcp_server(const InstallWay& way,
                                                    storage::Installed& record) {
    const auto config = way.recipe.find("config");
    // A recipe without "config" passes a JSON null on, which leaves the answer to build_mcp_entry.
    auto entry = build_mcp_entry(way.agent, config != way.recipe.end() ? *config : nullptr);
    if (!entry) {
        return std::unexpected(entry.error());
    }
    if (auto utf8 = check_record_path(way.agent.config); !utf8) {
        return utf8;
    }
    way.reporter.report_progress(InstallStage::write,
                                 "MCP ayarı yedekleniyor ve bağlantı ekleniyor");
    record.path = way.agent.config.string();
    record.key = mcp_server_name(way.item.id);
    record.config = std::move(*entry);

    auto bytes = read_config_file(way.agent.config);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    std::string text;
    if (*bytes) {
        // The decoded copy serves the search for the map key; the bytes noted as the previous
        // content below stay undecoded.
        text::decode_lossy_utf8(**bytes, [&](std::string_view piece) { text += piece; });
    }
    // A missing file leaves the text empty, which counts as no map, so createdMap becomes true. A
    // text that does not parse gives false.
    record.createdMap = !config_has_mcp_map(way.agent, text);

    if (way.agent.config.has_parent_path()) {
        // Listed before the write, because folders created by it would no longer show up as
        // missing.
        const auto missing = storage::list_missing_ancestors(way.agent.config.parent_path());
        if (auto noted = way.services.created.record_created_dirs(missing); !noted) {
            return noted;
        }
    }
    // No value means the file did not exist, which differs from an existing file of zero length.
    // The view points into `bytes`, which must outlive the call below.
    std::optional<std::string_view> before;
    if (*bytes) {
        before = **bytes;
    }
    if (auto noted = way.services.created.record_created_file(way.agent.config, before); !noted) {
        return noted;
    }
    return write_mcp_config(way.workspace, way.services.created, record, way.agent,
                            ActivityAction::install, way.replaces);
}

} // namespace zuv::installer
