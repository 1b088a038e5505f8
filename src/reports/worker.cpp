/*
 * Runs the reports' passes on a thread of their own. start_reports_worker moves its inputs into a
 * detached loop, which settles the clock, the site and the key store once and hands them to
 * run_worker_cycle on each round. That call takes the lock and lets run_pass work on the guarded
 * state. The steps' own results are discarded, so a cycle reports only how its lock attempt went.
 */
#include "reports/worker.hpp"

#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>
#include <utility>

#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/ingest.hpp"
#include "reports/measurement/sync.hpp"
#include "reports/measurement_step.hpp"

namespace zuv::reports {
namespace {

void run_pass(const ReportsShared& shared, const ReportsState& state, const WorkerSite* site,
              platform::UserKeyStore& keys, const std::function<std::int64_t()>& now_ms) {
    // One reading decides the whole pass: with enabled false and deletionPending true, the block
    // for installed records is skipped and control goes straight to the sync.
    const MeasurementStatus status = read_measurement_status(state);
    if (!status.enabled && !status.deletionPending) {
        return;
    }
    if (status.enabled) {
        // When the records cannot be loaded, both the ingest and the measurement step are left
        // out, but the sync below still runs.
        if (auto installed = load_installed_records(shared.worker)) {
            {
                SkillKeyContext context =
                    build_install_index(*installed, *shared.worker.liveCatalog);
                context.catalogue_keys = shared.worker.keyIndex;
                (void)ingest_agent_reports(state, context, now_ms());
            }
            (void)run_measurement_step(shared.worker, state, *installed, now_ms);
        }
    }
    if (site != nullptr) {
        (void)measurement::sync_measurement(state, *site->transport, site->baseUrl, now_ms(), keys);
    }
}

[[noreturn]] void spawn_failed(const std::system_error& error) {
    std::cerr << "failed to spawn thread: " << error.what() << '\n';
    std::abort();
}

} // namespace

std::expected<WorkerSite, std::string> build_worker_site(std::string_view setting) {
    auto client = build_upload_client(setting);
    if (!client) {
        return std::unexpected(client.error());
    }
    // Taken before the client is moved into the transport below; afterwards it would be read from
    // a moved-from object.
    std::string base_url = client->base_url();
    return WorkerSite{.transport = std::make_unique<UploadClient>(std::move(*client)),
                      .baseUrl = std::move(base_url)};
}

WorkerCycle run_worker_cycle(const ReportsShared& shared, const WorkerSite* site,
                             platform::UserKeyStore& keys,
                             const std::function<std::int64_t()>& now_ms) {
    auto held = shared.reports->try_lock();
    if (!held) {
        return held.error() == storage::LockFailure::Busy ? WorkerCycle::busy
                                                          : WorkerCycle::poisoned;
    }
    // The first * opens the expected, the second the guard. The guard lives until this function
    // returns, so the lock is free again while the worker sleeps.
    run_pass(shared, **held, site, keys, now_ms);
    return WorkerCycle::pass;
}

void start_reports_worker(std::shared_ptr<const ReportsShared> shared, std::string site_setting,
                          WorkerOptions options) {
    auto loop = [shared = std::move(shared), setting = std::move(site_setting),
                 options = std::move(options)]() mutable {
        const std::function<std::int64_t()> now_ms =
            options.nowMs ? options.nowMs : std::function<std::int64_t()>(unix_now_ms);
        auto built = options.site ? options.site() : build_worker_site(setting);
        // Points into built, which lives as long as the loop. A failed build leaves it null for
        // good, since nothing here builds it again.
        const WorkerSite* site = built ? &*built : nullptr;
        std::shared_ptr<platform::UserKeyStore> keys =
            options.keys ? options.keys : std::make_shared<platform::SystemUserKeyStore>();
        for (;;) {
            const WorkerCycle cycle = run_worker_cycle(*shared, site, *keys, now_ms);
            if (options.afterCycle && !options.afterCycle(cycle)) {
                return;
            }
            shared->wake->wait_for(options.period);
        }
    };
    try {
        // The temporary thread must be detached before it is destroyed: destroying a joinable
        // std::thread ends the process.
        std::thread(std::move(loop)).detach();
    } catch (const std::system_error& error) {
        spawn_failed(error);
    }
}

} // namespace zuv::reports
