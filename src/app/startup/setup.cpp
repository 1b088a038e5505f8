#include "app/startup/setup.hpp"

#include <future>
#include <iostream>
#include <memory>
#include <thread>
#include <utility>

#include "app/state/app_state.hpp"
#include "app/window/main_window_frame.hpp"
#include "app_update/release_version.hpp"
#include "app_update/update_state.hpp"
#include "base/try.hpp"
#include "catalog/catalog_state.hpp"
#include "catalog/embedded_documents.hpp"
#include "catalog/live/live_catalog.hpp"
#include "catalog/registry_recipe.hpp"
#include "catalog/startup_catalog.hpp"
#include "config/app_context.hpp"
#include "config/build_settings.hpp"
#include "config/peer_config.hpp"
#include "config/update_key.hpp"
#include "installer/backups/prune_thread.hpp"
#include "platform/instance_lock.hpp"
#include "platform/known_folders.hpp"
#include "reports/hooks/measurement_hooks.hpp"
#include "reports/measurement/keys.hpp"
#include "reports/reports_shared.hpp"
#include "reports/skill/report_setup.hpp"
#include "reports/worker.hpp"
#include "site/client/site_client.hpp"
#include "storage/created/created_files.hpp"
#include "storage/folders.hpp"
#include "storage/workspace.hpp"
#include "url/url.hpp"

namespace zuv::app {
namespace {

constexpr char home_missing_text[] = "Kullanıcı klasörü bulunamadı.";
constexpr char already_running_text[] = "ZUV skills zaten çalışıyor.";

std::expected<std::filesystem::path, std::string> find_home(const SetupOptions& options) {
    if (options.home) {
        return *options.home;
    }
    if (auto home = platform::home_folder()) {
        return *home;
    }
    return std::unexpected(home_missing_text);
}

std::expected<std::filesystem::path, std::string> make_data_folder(const SetupOptions& options) {
    std::filesystem::path folder;
    if (options.data_dir) {
        folder = *options.data_dir;
    } else {
        auto resolved = platform::application_data_folder(config::app_identifier);
        if (!resolved) {
            return std::unexpected(resolved.error());
        }
        folder = std::move(*resolved);
    }
    if (auto made = platform::create_private_folder(folder); !made) {
        return std::unexpected(made.error());
    }
    return folder;
}

std::expected<platform::InstanceLock, std::string>
take_instance_lock(const std::filesystem::path& data_dir) {
    auto lock = platform::InstanceLock::acquire(data_dir / "app.lock");
    if (!lock) {
        if (lock.error().failure == platform::InstanceLock::Failure::Open) {
            return std::unexpected(lock.error().text);
        }
        return std::unexpected(already_running_text);
    }
    return std::move(*lock);
}

// The package version of the build, a semantic version.
app_update::ReleaseVersion running_version() {
    return app_update::parse_release_version(config::build::version)
        .value_or(app_update::ReleaseVersion{});
}

// The copy's package kind, and for an installed copy the program file it runs from, resolved
// once here.
std::expected<app_update::UpdateCopy, std::string> find_update_copy(const SetupOptions& options) {
    config::PackageKind kind = config::PackageKind::none;
    if (options.packageKind) {
        kind = *options.packageKind;
    } else {
        kind = ZUV_TRY(config::package_kind_from_environment());
    }
    app_update::UpdateCopy copy{
        .kind = kind,
        .programFile = std::nullopt,
        .manifestEndpoints = {options.peers.updater},
        .publicKey = options.updatePublicKey.value_or(config::update_public_key()),
        .arguments = options.arguments,
    };
    if (kind == config::PackageKind::user_binary) {
        std::error_code error;
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            copy.programFile = std::move(program);
        }
    }
    return copy;
}

void start_report_skill_setup(const std::filesystem::path& home,
                              const std::filesystem::path& data_dir,
                              std::shared_ptr<reports::GuardedReports> reports,
                              std::shared_ptr<storage::CreatedFiles> created) {
    // The start-up goes on only once the thread holds the lock: a command sent at once would
    // otherwise take the lock first and run before the set-up.
    std::promise<void> holding;
    std::future<void> held_by_setup = holding.get_future();
    std::thread([home, data_dir, reports = std::move(reports), created = std::move(created),
                 holding = std::move(holding)]() mutable {
        auto held = reports->lock();
        holding.set_value();
        if (!held) {
            return; // poisoned: nothing at all
        }
        if (auto setup = reports::ensure_report_skill(home, data_dir, *created, **held); !setup) {
            std::cerr << reports::report_skill_setup_failed_text << setup.error() << '\n';
        }
    }).detach();
    held_by_setup.wait();
}

// The host the catalogue key index takes site links of; none for a site that does not parse.
std::string site_host(const std::string& site) {
    auto parsed = url::parse_url(site);
    return parsed ? parsed->host : std::string();
}

} // namespace

void shape_main_window_of(shell::AppHandle& app) {
    if (shell::Window* main = app.window(shell::main_window_label)) {
        auto saved = std::make_shared<SavedBounds>();
        shape_main_window(*main, saved);
        app.states().manage(std::move(saved));
    }
}

std::expected<LockedFolders, std::string> take_folders_and_lock(const SetupOptions& options) {
    std::filesystem::path home = ZUV_TRY(find_home(options));
    std::filesystem::path data_dir = ZUV_TRY(make_data_folder(options));
    platform::InstanceLock lock = ZUV_TRY(take_instance_lock(data_dir));
    return LockedFolders{
        .home = std::move(home), .data_dir = std::move(data_dir), .lock = std::move(lock)};
}

std::expected<void, std::string>
setup_shared_states(shell::AppHandle& app, const SetupOptions& options, LockedFolders locked) {
    const std::filesystem::path& home = locked.home;
    const std::filesystem::path& data_dir = locked.data_dir;
    // Every fatal exit below closes the lock file (the lock's destructor, with `locked`).

    // Catalogue: the embedded archive with the registry recipes derived; unreadable is fatal.
    catalog::Catalog embedded = ZUV_TRY(catalog::read_embedded_catalog(
        catalog::embedded_catalog_document(), catalog::url_host(options.peers.skillsRegistry)));
    // Staff picks in front; a picks document that cannot be read costs only the picks.
    catalog::add_builtin_picks(embedded, catalog::embedded_picks_document(), std::cerr);
    const std::shared_ptr<const catalog::Catalog> shared_catalog =
        std::make_shared<const catalog::Catalog>(std::move(embedded));
    // Live catalogue over the completed catalogue; a client that cannot be built is fatal.
    std::shared_ptr<catalog::LiveCatalog> live_catalog =
        ZUV_TRY(catalog::new_live_catalog(data_dir, *shared_catalog));
    // Reports state: the two reports folders behind their one lock; nothing is created yet.
    auto reports_state =
        std::make_shared<reports::GuardedReports>(reports::init_reports_state(home, data_dir));
    // Update state: what this copy remembers of its updates, and whether it updates itself.
    const std::shared_ptr<app_update::AppUpdateState> update_state = app_update::load_update_state(
        data_dir, running_version(), ZUV_TRY(find_update_copy(options)));
    // Backup pruning thread: once, detached, never joined.
    installer::prune_backups_thread(data_dir);
    // Site client with the session restored from its sealed file; a client that cannot be
    // built ends the start-up with its text.
    std::shared_ptr<site::SiteClient> site_client =
        ZUV_TRY(site::create_site_client({.base_url = options.peers.site, .data_dir = data_dir}));
    // Catalogue key index: built once from the embedded catalogue, read-only from then on.
    auto key_index = std::make_shared<const reports::measurement::CatalogueKeyIndex>(
        reports::measurement::build_catalogue_key_index(shared_catalog->items,
                                                        site_host(options.peers.site)));
    // The one guard of created.json in this process, for the commands that change agent files
    // and the report skill's pass.
    auto created_files = std::make_shared<storage::CreatedFiles>(data_dir);
    // Report-skill set-up thread: once, detached, never joined; it holds the reports lock
    // throughout, so the commands wait for it and the overview's refresh skips.
    start_report_skill_setup(home, data_dir, reports_state, created_files);

    // The shared states, each registered once for the command bodies that take it.
    auto& states = app.states();
    states.manage(std::make_shared<storage::Folders>(storage::Folders{home, data_dir}));
    states.manage(std::make_shared<catalog::CatalogState>(
        catalog::CatalogState{.catalog = shared_catalog, .liveCatalog = live_catalog}));
    // Empty until `overview` loads the store; then the one workspace the changing commands
    // work on, under its lock.
    states.manage(std::make_shared<storage::WorkspaceSlot>());
    states.manage(created_files);
    // The peers' addresses, for the commands that reach them.
    states.manage(std::make_shared<config::PeerConfig>(options.peers));
    // The update state, shared by the update commands.
    states.manage(update_state);
    // The site client, shared by every site command and the flow window.
    states.manage(std::move(site_client));
    // Opens folders and links in the system's default handler.
    states.manage(options.opener ? options.opener : platform::make_system_opener());
    // The reports: their locked state and the worker's context with the key index.
    const auto reports_shared = std::make_shared<reports::ReportsShared>(
        reports::ReportsShared{.reports = std::move(reports_state),
                               .worker = {.home = home,
                                          .dataDir = data_dir,
                                          .catalog = shared_catalog,
                                          .liveCatalog = live_catalog,
                                          .keyIndex = std::move(key_index)}});
    states.manage(reports_shared);
    // Reports worker: once, detached, never joined; started after the reports state, the
    // report-skill set-up thread and the key index. The measurement commands and the install
    // hooks wake it through the shared token.
    if (options.reportsWorker) {
        reports::start_reports_worker(reports_shared, options.peers.site, *options.reportsWorker);
    }
    // Diagnostics mode is off in this build.
    states.manage(std::make_shared<storage::DiagnosticsFolder>());
    const auto app_state = std::make_shared<AppState>(AppState{
        .home = home,
        .dataDir = data_dir,
        .lockFile = std::move(locked.lock),
        .installHooks = std::make_shared<reports::ReportsInstallHooks>(reports_shared),
    });
    // The install hooks, for the installer's commands, are the application state's member.
    states.manage(
        std::shared_ptr<installer::CurrentInstallHooks>(app_state, &app_state->installHooks));
    states.manage(app_state);
    return {};
}

std::expected<void, std::string> setup(shell::AppHandle& app, const SetupOptions& options) {
    shape_main_window_of(app);
    return setup_shared_states(app, options, ZUV_TRY(take_folders_and_lock(options)));
}

} // namespace zuv::app
