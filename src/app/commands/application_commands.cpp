#include "app/commands/application_commands.hpp"

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

#include "app/commands/https_link.hpp"
#include "app/commands/open_targets.hpp"
#include "app/commands/smoke_report.hpp"
#include "app/commands/window_maximize.hpp"
#include "dispatch/bind.hpp"
#include "app/state/app_state.hpp"

namespace zuv::app {
namespace {

using Done = std::expected<void, std::string>;

// Checks the link by the outside-link rule and opens its normalised text.
Done open_https_link(const AppState& state, const std::string& link) {
    const auto parsed = parse_https_link(link);
    if (!parsed) {
        return std::unexpected(parsed.error());
    }
    return state.opener->open_link(parsed->href);
}

} // namespace

void bind_application_commands(dispatch::CommandBindings& bindings) {
    using dispatch::bind;

    bind<"open_source">(bindings, [](const std::string& id, AppState& state) -> Done {
        const auto link = source_link(state, id);
        if (!link) {
            return std::unexpected(link.error());
        }
        return open_https_link(state, *link);
    });

    bind<"open_folder">(bindings, [](const std::string& id, AppState& state) -> Done {
        const auto folder = existing_folder(state, id);
        if (!folder) {
            return std::unexpected(folder.error());
        }
        return state.opener->open_folder(*folder);
    });

    // The command reads nothing of the application state but the opener it holds.
    bind<"open_document_link">(bindings, [](const std::string& url, AppState& state) -> Done {
        return open_https_link(state, url);
    });

    // The saved bounds are the process's one shared record, registered by setup with window
    // "main".
    bind<"window_toggle_maximize">(bindings, [](shell::Window& window, SavedBounds& saved) {
        return toggle_window_maximize(window, saved);
    });

    bind<"smoke_enabled">(bindings,
                          [](AppState& state) { return state.diagnosticsDir.has_value(); });

    bind<"smoke_complete">(
        bindings, [](const nlohmann::json& report, AppState& state, shell::AppHandle& app) -> Done {
            return complete_smoke_run(state.diagnosticsDir, report, app);
        });
}

} // namespace zuv::app
