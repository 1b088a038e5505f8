#include "reports/ingest.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/failpoints.hpp"
#include "platform/folder_listing.hpp"
#include "platform/regular_file.hpp"
#include "reports/id_set.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/inbox_archive.hpp"
#include "reports/inbox_part.hpp"
#include "reports/line.hpp"
#include "reports/measurement/report_events.hpp"
#include "reports/outbox.hpp"
#include "reports/report_settings.hpp"

namespace zuv::reports {
namespace {

constexpr std::int64_t quiet_after_ms = 600'000;       // 10 minutes
constexpr std::int64_t archive_after_ms = 172'800'000; // 2 days
// Room made at once for the ids of the reports a pass adds; a larger pass grows the table.
constexpr std::size_t expected_new_reports = 4096;

std::int64_t milliseconds_of(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Modified at least `span` before now; a time in the future never is.
bool unchanged_for(std::int64_t modified_ms, std::int64_t now_ms, std::int64_t span) {
    return modified_ms <= now_ms && now_ms - modified_ms >= span;
}

// The position a pass starts a file at: the stored one, or 0 when there is none or the file is
// now shorter than it (it was replaced).
std::uint64_t start_of(const InboxState& inbox, const std::string& name, std::uint64_t size) {
    const auto stored = inbox.offsets.find(name);
    const std::uint64_t start = stored == inbox.offsets.end() ? 0 : stored->second;
    return start > size ? 0 : start;
}

struct InboxFile {
    std::string name;
    std::uint64_t size;
    std::int64_t modified_ms;
};

// The inbox files by name in byte order; none when the inbox cannot be listed.
std::vector<InboxFile> list_inbox_files(const ReportsState& state) {
    std::vector<InboxFile> files;
    auto entries = platform::list_folder(state.inboxRoot / "inbox");
    if (!entries) {
        return files;
    }
    for (platform::FolderEntry& entry : *entries) {
        if (entry.kind == platform::EntryKind::regular && is_inbox_file_name(entry.name)) {
            files.push_back(
                InboxFile{std::move(entry.name), entry.size, milliseconds_of(entry.modified)});
        }
    }
    std::ranges::sort(files, {}, &InboxFile::name);
    return files;
}

// Whether, by the listing, a file has bytes to read or is due for the archive. A pass without
// either for every file changes nothing, so it need not read the outbox.
bool has_work(const InboxFile& file, const InboxState& inbox, std::int64_t now_ms) {
    return start_of(inbox, file.name, file.size) < file.size ||
           unchanged_for(file.modified_ms, now_ms, archive_after_ms);
}

// One pass over the files, with everything it read and counted.
class IngestPass {
public:
    IngestPass(const ReportsState& state, const SkillKeyContext& context, std::int64_t now_ms,
               InboxState inbox, const ReportSettings& settings, std::string_view key,
               std::vector<Entry> entries)
        : state_(state), context_(context), now_ms_(now_ms), inbox_(std::move(inbox)),
          collect_off_(settings.collect == false), report_id_key_(key),
          entries_(std::move(entries)), known_ids_(entries_.size() + expected_new_reports),
          measurement_on_(read_measurement_status(state).enabled) {
        for (const std::string& agent : settings.off_agents) {
            if (const auto id = canonical_agent_id(agent)) {
                off_agents_.emplace(*id);
            }
        }
        for (const Entry& entry : entries_) {
            known_ids_.insert(entry.report.id());
        }
    }

    void read_file(const InboxFile& listed) {
        auto file = platform::RegularFileReader::open(state_.inboxRoot / "inbox" / listed.name);
        if (!file) {
            return; // a link, a FIFO or anything else that is no regular file, or gone
        }
        const std::uint64_t size = file->size_at_open();
        const std::int64_t modified_ms = milliseconds_of(file->modified_at_open());
        const std::uint64_t start = start_of(inbox_, listed.name, size);
        bool done = true;
        if (start < size) {
            const bool quiet = unchanged_for(modified_ms, now_ms_, quiet_after_ms);
            auto part = read_inbox_part(*file, start, size, quiet);
            if (!part) {
                return;
            }
            const std::optional<std::string> hint = inbox_agent_hint(listed.name);
            if (part->overlong) {
                ++stats_.invalid;
            } else {
                for_each_taken_line(part->taken_bytes(), [&](std::string_view raw) {
                    take_line(raw, listed.name, hint);
                });
            }
            const std::uint64_t read_to = start + part->taken;
            const auto [stored, inserted] = inbox_.offsets.try_emplace(listed.name, read_to);
            if (inserted || stored->second != read_to) {
                stored->second = read_to;
                changed_ = true;
            }
            done = read_to >= size;
        }
        if (done && unchanged_for(modified_ms, now_ms_, archive_after_ms)) {
            to_archive_.push_back(listed.name);
        }
    }

    // The measurement events and the outbox, when reports were added; then the archive and
    // inbox.json.
    std::expected<IngestStats, std::string> finish() && {
        if (stats_.added > 0) {
            if (auto written = write_events_and_outbox(); !written) {
                return std::unexpected(std::move(written.error()));
            }
        }
        for (const std::string& name :
             archive_inbox_files(state_.inboxRoot, to_archive_, now_ms_)) {
            inbox_.offsets.erase(name);
            changed_ = true;
        }
        const bool counted = stats_.added + stats_.duplicate + stats_.invalid + stats_.ignored > 0;
        if (changed_ || stats_.invalid > 0 || stats_.duplicate > 0 || stats_.ignored > 0) {
            inbox_.invalid += stats_.invalid;
            if (counted) {
                inbox_.lastIngest = stats_;
            }
            if (platform::failpoint_fires("ingest.inbox_state")) {
                return std::unexpected(std::string("failpoint ingest.inbox_state"));
            }
            if (auto saved = save_inbox_state(state_, inbox_); !saved) {
                return std::unexpected(std::move(saved.error()));
            }
        }
        return stats_;
    }

private:
    // measurement.json, then the outbox, as if one were written after the other: the outbox
    // is laid out and flushed to the disk on a second thread while the events are on this one,
    // and each takes its file's place only in that order, so a failed events write leaves the
    // outbox as it was.
    std::expected<void, std::string> write_events_and_outbox() {
        using Prepared = std::expected<storage::PreparedReplacement, std::string>;
        std::optional<Prepared> outbox;
        std::exception_ptr outbox_failure;
        const auto prepare = [&] {
            outbox.emplace(prepare_outbox(state_, entries_, static_cast<std::uint64_t>(now_ms_)));
        };
        std::optional<std::jthread> second;
        try {
            second.emplace([&] {
                try {
                    prepare();
                } catch (...) {
                    outbox_failure = std::current_exception(); // raised again on this thread
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: the outbox is prepared after the events, here.
        }
        // The second thread touches only the entries and `outbox` until it is joined below (or,
        // should this thread throw, when `second` goes out of scope before them).
        std::expected<std::optional<storage::PreparedReplacement>, std::string> events =
            events_ ? std::move(*events_).prepare()
                    : std::expected<std::optional<storage::PreparedReplacement>, std::string>();
        if (second) {
            second->join();
            if (outbox_failure) {
                std::rethrow_exception(outbox_failure);
            }
        } else if (events) {
            prepare();
        }
        if (!events) {
            return std::unexpected(std::move(events.error()));
        }
        if (*events) {
            if (auto placed = std::move(**events).commit(); !placed) {
                return std::unexpected(std::move(placed.error()));
            }
        }
        if (platform::failpoint_fires("ingest.outbox")) {
            return std::unexpected(std::string("failpoint ingest.outbox"));
        }
        if (!*outbox) {
            return std::unexpected(std::move(outbox->error()));
        }
        return std::move(**outbox).commit();
    }

    void take_line(std::string_view raw, const std::string& file_name,
                   const std::optional<std::string>& hint) {
        const std::string line = prepare_report_line(raw);
        if (line.empty()) {
            return;
        }
        if (line.size() > report_line_limit) {
            ++stats_.invalid;
            return;
        }
        const std::string id = derive_report_id(report_id_key_, file_name, line);
        auto report = read_report_line(
            line,
            ReportLineContext{.agent_hint =
                                  hint ? std::optional<std::string_view>(*hint) : std::nullopt,
                              .skills = context_,
                              .now_ms = now_ms_,
                              .report_id = id},
            measurement_on_);
        if (!report) {
            ++stats_.invalid;
            return;
        }
        if (collect_off_ || off_agents_.contains(report->agent)) {
            ++stats_.ignored;
            return;
        }
        if (!known_ids_.insert(id)) {
            ++stats_.duplicate;
            return;
        }
        if (measurement_on_) {
            if (!events_) {
                events_.emplace(state_, context_);
            }
            events_->add(*report, id);
        }
        Entry entry;
        entry.report = std::move(report->report);
        entry.status = report->agent == "other" ? EntryStatus::local : EntryStatus::pending;
        entry.receivedAt = static_cast<std::uint64_t>(now_ms_);
        entries_.push_back(std::move(entry));
        ++stats_.added;
    }

    const ReportsState& state_;
    const SkillKeyContext& context_;
    const std::int64_t now_ms_;
    InboxState inbox_;
    const bool collect_off_;
    std::set<std::string, std::less<>> off_agents_; // report ids
    const HmacSha256 report_id_key_;
    std::vector<Entry> entries_; // the outbox's, then the new ones
    IdSet known_ids_;
    const bool measurement_on_;
    // The events of the reports added, made as each is read (measurement on only).
    std::optional<measurement::ReportEventQueue> events_;
    IngestStats stats_;
    bool changed_ = false;
    std::vector<std::string> to_archive_;
};

} // namespace

std::expected<IngestStats, std::string> ingest_agent_reports(const ReportsState& state,
                                                             const SkillKeyContext& context,
                                                             std::int64_t now_ms,
                                                             const UuidSource& uuids) {
    now_ms = std::max<std::int64_t>(now_ms, 0);
    const std::vector<InboxFile> files = list_inbox_files(state);
    if (files.empty()) {
        return IngestStats{};
    }
    InboxState inbox = load_inbox_state(state);
    const ReportSettings settings = load_report_settings(state);
    auto key = load_or_make_report_id_key(state, uuids);
    if (!key) {
        return std::unexpected(std::move(key.error()));
    }
    if (std::ranges::none_of(
            files, [&](const InboxFile& file) { return has_work(file, inbox, now_ms); })) {
        return IngestStats{};
    }
    auto entries = read_outbox_for_change(state);
    if (!entries) {
        return std::unexpected(std::move(entries.error()));
    }
    IngestPass pass(state, context, now_ms, std::move(inbox), settings, *key, std::move(*entries));
    for (const InboxFile& file : files) {
        pass.read_file(file);
    }
    return std::move(pass).finish();
}

} // namespace zuv::reports
