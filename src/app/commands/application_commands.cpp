/*
 * Connects command names to short bodies that resolve their input and then hand it to the system
 * opener, the window or the smoke report. Each body names the shared states it needs as
 * parameters, so those must be registered before the command is called. Errors travel back as text
 * in the expected result, and a failed lookup or check ends the body before anything is opened.
 */
#include "app/commands/application_commands.hpp"

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

#include "app/commands/https_link.hpp"
#include "app/commands/open_targets.hpp"
#include "app/commands/smoke_report.hpp"
#include "app/commands/window_maximize.hpp"
#include "base/try.hpp"
#include "catalog/catalog_state.hpp"
#include "config/peer_config.hpp"
#include "dispatch/bind.hpp"
#include "platform/system_opener.hpp"
#include "storage/folders.hpp"

namespace zuv::app {
namespace {

using Done = std::expected<void, std::string>;

// Checks the link by the outside-link rule and opens its normalised text.
Done open_https_link(platform::SystemOpener& opener, const std::string& link) {
    // The link opened is the parser's href, not the caller's text, so the check and the opening
    // see the same URL.
    return opener.open_link(ZUV_TRY(parse_https_link(link)).href);
}

} // namespace

void bind_application_commands(dispatch::CommandBindings& bindings) {
    using dispatch::bind;

    bind<"open_source">(bindings,
                        [](const std::string& id, catalog::CatalogState& catalogs,
                           config::PeerConfig& peers, platform::SystemOpener& opener) -> Done {
                            // The id is resolved first, and the link found still passes the https
                            // rule, whether it came from the site address or from a catalogue
                            // item.
                            return open_https_link(opener,
                                                   ZUV_TRY(source_link(catalogs, peers.site, id)));
                        });

    bind<"open_folder">(bindings,
                        [](const std::string& id, storage::Folders& folders,
                           platform::SystemOpener& opener) -> Done {
                            // The page sends an id and not a path, so it can reach just the
                            // folders existing_folder knows.
                            return opener.open_folder(ZUV_TRY(existing_folder(folders, id)));
                        });

    bind<"open_document_link">(bindings,
                               [](const std::string& url, platform::SystemOpener& opener) -> Done {
                                   return open_https_link(opener, url);
                               });

    // The saved bounds are the process's one shared record, registered by setup with window
    // "main".
    bind<"window_toggle_maximize">(bindings, [](shell::Window& window, SavedBounds& saved) {
        return toggle_window_maximize(window, saved);
    });

    // Answers from the same optional path that complete_smoke_run tests, so true here means
    // smoke_complete will not refuse for a missing folder setting.
    bind<"smoke_enabled">(bindings, [](storage::DiagnosticsFolder& diagnostics) {
        return diagnostics.path.has_value();
    });

    bind<"smoke_complete">(bindings,
                           [](const nlohmann::json& report, storage::DiagnosticsFolder& diagnostics,
                              shell::AppHandle& app) -> Done {
                               return complete_smoke_run(diagnostics.path, report, app);
                           });
}

} // namespace zuv::app
