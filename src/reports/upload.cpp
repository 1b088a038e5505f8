/*
 * Runs one upload pass over the outbox, held in memory from the first read to the single write at
 * the end. Old entries are settled first, then the due ones are chosen as positions into the entry
 * list, and BatchSender cuts those positions into batches, posts them and records each outcome in
 * the entries and in the shared SyncReport. Positions stay valid because entries are changed in
 * place, never added, removed or reordered. A failed request or registration does not fail the
 * run: it ends up as the report's error text, and the outbox is still written.
 */
#include "reports/upload.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include <nlohmann/json.hpp>

#include "json/writer.hpp"
#include "reports/counts.hpp"
#include "reports/identity.hpp"
#include "reports/measurement/state.hpp"
#include "reports/measurement/sync.hpp"
#include "reports/report_settings.hpp"
#include "reports/upload/signed_request.hpp"

namespace zuv::reports {
namespace {

constexpr std::int64_t base_delay_ms = 60'000;
constexpr std::int64_t delay_cap_ms = 21'600'000;
// Bounds the shift in report_backoff_ms. 60,000 shifted by 12 is 245,760,000, well inside 64 bits
// and already above the cap, while an unbounded attempt count could shift by more than the type's
// width.
constexpr std::uint32_t most_doublings = 12;
// A request's size estimate: this much for its envelope, then each report's length plus 1.
constexpr std::size_t envelope_estimate = 64;

bool is_success(std::uint16_t status) {
    return status >= 200 && status <= 299;
}

bool is_permanent(std::uint16_t status) {
    return status == 400 || status == 413 || status == 422;
}

// Negative times become 0, since a plain cast would turn them into times in the far future.
std::uint64_t as_time(std::int64_t ms) {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 0));
}

// The wait a 429 answer asks for.
std::int64_t too_many_requests_wait(const UploadResponse& answer) {
    if (!answer.retryAfter) {
        return too_many_requests_wait_ms;
    }
    // The cap is applied while the value is still unsigned, before the cast and the
    // multiplication, so a huge header value cannot turn negative. A value of 120 under the cap
    // gives 120,000 ms.
    return static_cast<std::int64_t>(std::min(*answer.retryAfter, retry_after_seconds_cap)) * 1000;
}

// Entries received or dated at or before the last forgetting stay here; the others that are
// too old to send are given up.
void settle_old_entries(std::vector<Entry>& entries, std::int64_t forgotten_at, std::int64_t now_ms,
                        SyncReport& report) {
    // now - at > expiry, written so that no subtraction can overflow (now is never negative).
    const std::int64_t oldest_kept = now_ms - report_expiry_ms;
    for (Entry& entry : entries) {
        if (entry.status != EntryStatus::pending) {
            continue;
        }
        const std::int64_t at = entry.report.at();
        // Without the sign test a negative forgotten_at would become a huge unsigned number and
        // match every entry.
        const bool received_before =
            forgotten_at >= 0 && entry.receivedAt <= static_cast<std::uint64_t>(forgotten_at);
        // Tested before the age, so an entry that is both forgotten and too old becomes local and
        // is not counted as rejected.
        if (received_before || at <= forgotten_at) {
            entry.status = EntryStatus::local;
            entry.nextAttemptAt.reset();
        } else if (at < oldest_kept) {
            entry.status = EntryStatus::rejected;
            entry.error = std::string(expired_text);
            ++report.rejected;
        }
    }
}

// The end (in `due`) of the batch that begins at `first`.
std::size_t batch_end(const std::vector<Entry>& entries, std::span<const std::size_t> due,
                      std::size_t first) {
    // The first entry is counted without a limit test, so the result is past first and the sending
    // loop moves on. With three texts of 100,000 bytes the estimate goes 100,065, then 200,066;
    // the third would make 300,067, so the batch holds two.
    std::size_t estimate = envelope_estimate + entries[due[first]].report.text().size() + 1;
    std::size_t end = first + 1;
    while (end < due.size() && end - first < batch_report_limit) {
        const std::size_t next = entries[due[end]].report.text().size() + 1;
        if (estimate + next > batch_estimate_limit) {
            break;
        }
        estimate += next;
        ++end;
    }
    return end;
}

// The request body of a batch. Each report's text is already the compact writer's form with
// every object's members in key order, so the reports go in as they are stored.
std::string batch_body(const std::vector<Entry>& entries, std::span<const std::size_t> batch) {
    // The fixed part of the body takes 48 bytes and each report adds at most one comma, so this
    // reservation holds the whole body without growing.
    std::size_t size = envelope_estimate;
    for (const std::size_t position : batch) {
        size += entries[position].report.text().size() + 1;
    }
    std::string body;
    body.reserve(size);
    json::Writer writer(body);
    writer.begin_object();
    writer.key("reports");
    writer.begin_array();
    for (const std::size_t position : batch) {
        // Goes in without being parsed or escaped, so the stored text must itself be valid JSON.
        writer.raw(entries[position].report.text());
    }
    writer.end_array();
    writer.key("schema");
    writer.string(report_schema);
    writer.end_object();
    return body;
}

// The site no longer accepts this installation: with measurement on, the inventory's installs
// go back to the front of the queue for the next registration, and then the identity goes.
std::expected<void, std::string> drop_refused_identity(const ReportsState& state,
                                                       std::int64_t now_ms) {
    measurement::MeasurementState measurement = measurement::load_measurement_state(state);
    if (measurement.enabled) {
        if (auto requeued = measurement::requeue_inventory_installs(measurement, now_ms);
            !requeued) {
            return requeued;
        }
        // Saved before the identity is removed: if requeueing or saving fails, the function
        // returns with the identity still in place.
        if (auto saved = measurement::save_measurement_state(state, measurement); !saved) {
            return saved;
        }
    }
    return remove_install_identity(state);
}

// One run's sending, over the entries it writes back at the end.
class BatchSender {
public:
    BatchSender(const ReportsState& state, UploadTransport& transport,
                std::string_view site_base_url, std::int64_t now_ms, std::vector<Entry>& entries,
                SyncReport& report)
        : state_(state), transport_(transport),
          url_(std::string(site_base_url) + "/" + std::string(report_upload_path)),
          host_(site_host_of(site_base_url)), now_(now_ms), entries_(entries), report_(report) {}

    void send(const Credentials& credentials, std::span<const std::size_t> due) {
        std::size_t first = 0;
        while (first < due.size()) {
            const std::size_t end = batch_end(entries_, due, first);
            const std::span<const std::size_t> batch = due.subspan(first, end - first);
            // Moved on before the answer is known, so that on a stop the rest of the list from
            // here is exactly what was not tried.
            first = end;
            const std::string body = batch_body(entries_, batch);
            // Counts reports, not requests, and counts them whatever the answer.
            report_.attempted += batch.size();
            // The same string is signed and posted; the signature covers its exact bytes.
            auto answer =
                transport_.post_upload_request(url_, body, signed_headers(credentials, body));
            if (answer && is_success(answer->status)) {
                mark_sent(batch, answer->body);
                continue;
            }
            // 0: no answer came.
            const std::uint16_t status = answer ? answer->status : 0;
            const std::string message =
                answer ? host_ + " answered " + std::to_string(status) + "." : answer.error();
            const bool permanent = is_permanent(status);
            // The answer is dereferenced only for status 429, which cannot occur without an
            // answer.
            const std::optional<std::int64_t> wait =
                status == 429 ? std::optional(too_many_requests_wait(*answer)) : std::nullopt;
            mark_failed(batch, message, permanent, wait);
            if (status == 401) {
                if (auto dropped = drop_refused_identity(state_, now_); !dropped) {
                    report_.error = dropped.error();
                    return;
                }
            }
            // A later successful batch does not clear this, so a run can report sent entries and
            // an error together; with several failures the last message stays.
            report_.error = message;
            // A permanent failure concerns this batch's content, so the next batches still get
            // their turn.
            if (permanent) {
                continue;
            }
            postpone(due.subspan(first), saturating_add(now_, wait.value_or(untried_wait_ms)));
            return;
        }
    }

private:
    void mark_sent(std::span<const std::size_t> batch, std::string_view answer_body) {
        const auto body = nlohmann::json::parse(answer_body, nullptr, false);
        // The two counts come from the answer and count as 0 when they cannot be read. The entries
        // below are marked sent on the status alone.
        report_.accepted = add_counts(report_.accepted, count_member(body, "accepted").value_or(0));
        report_.duplicate =
            add_counts(report_.duplicate, count_member(body, "duplicate").value_or(0));
        for (const std::size_t position : batch) {
            Entry& entry = entries_[position];
            entry.status = EntryStatus::sent;
            entry.attempts = one_more(entry.attempts);
            entry.sentAt = as_time(now_);
            entry.nextAttemptAt.reset();
            entry.error.reset();
        }
        report_.sent += batch.size();
    }

    // `wait`: the 429 wait; none: the back-off.
    void mark_failed(std::span<const std::size_t> batch, const std::string& message, bool permanent,
                     std::optional<std::int64_t> wait) {
        for (const std::size_t position : batch) {
            Entry& entry = entries_[position];
            entry.attempts = one_more(entry.attempts);
            entry.error = message;
            // Attempts of every kind count here. An entry with seven temporary failures is
            // rejected by its first 400, while temporary failures alone never reject it.
            if (permanent && entry.attempts >= rejection_attempts) {
                entry.status = EntryStatus::rejected;
                ++report_.rejected;
                continue;
            }
            // The attempt was already counted above, so the back-off after a first failure is
            // 120,000 ms, not 60,000.
            const std::int64_t delay = wait.value_or(report_backoff_ms(entry.attempts));
            entry.nextAttemptAt = as_time(saturating_add(now_, delay));
        }
    }

    void postpone(std::span<const std::size_t> untried, std::int64_t until) {
        for (const std::size_t position : untried) {
            Entry& entry = entries_[position];
            // Takes the later of the two times, so a postponement never brings an entry forward.
            // Its attempts and error stay untouched because it was not sent.
            entry.nextAttemptAt = std::max(entry.nextAttemptAt.value_or(0), as_time(until));
        }
    }

    // Stops at the maximum, since wrapping to 0 would restart the back-off and the count towards
    // rejection.
    static std::uint32_t one_more(std::uint32_t attempts) {
        return attempts == std::numeric_limits<std::uint32_t>::max() ? attempts : attempts + 1;
    }

    const ReportsState& state_;
    UploadTransport& transport_;
    const std::string url_;
    const std::string host_;
    const std::int64_t now_;
    // The caller's list, indexed by the positions in due; its order and size must not change while
    // sending.
    std::vector<Entry>& entries_;
    SyncReport& report_;
};

} // namespace

bool report_upload_allowed(const ReportsState& state) {
    return load_report_settings(state).upload && !read_measurement_status(state).deletionPending;
}

std::vector<std::size_t> select_due_entries(const std::vector<Entry>& entries,
                                            std::int64_t now_ms) {
    std::vector<std::size_t> due;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const Entry& entry = entries[position];
        if (entry.status != EntryStatus::pending) {
            continue;
        }
        // The sign test keeps a negative clock, which as_time would turn into 0, from making an
        // entry with time 0 due.
        if (!entry.nextAttemptAt || (now_ms >= 0 && *entry.nextAttemptAt <= as_time(now_ms))) {
            due.push_back(position);
        }
    }
    return due;
}

// One attempt gives 120,000 ms, eight give 15,360,000, and from nine on (30,720,000 before the
// cap) the result stays at 21,600,000.
std::int64_t report_backoff_ms(std::uint32_t attempts) {
    return std::min(base_delay_ms << std::min(attempts, most_doublings), delay_cap_ms);
}

std::expected<SyncReport, std::string>
upload_reports(const ReportsState& state, UploadTransport& transport,
               std::string_view site_base_url, std::int64_t now_ms, platform::UserKeyStore& keys) {
    if (!report_upload_allowed(state)) {
        return std::unexpected(std::string(upload_turned_off_text));
    }
    auto entries = read_outbox_for_change(state);
    if (!entries) {
        return std::unexpected(entries.error());
    }
    SyncReport report;
    report.at = now_ms;
    // Must come before the selection, which takes pending entries by their next attempt time alone
    // and would otherwise send forgotten or expired ones.
    settle_old_entries(*entries, measurement::load_measurement_state(state).forgotten_at, now_ms,
                       report);
    const std::vector<std::size_t> due = select_due_entries(*entries, now_ms);
    // The identity is asked for only when something is due, so an idle run does not register the
    // installation.
    if (!due.empty()) {
        auto credentials = ensure_install_identity(state, transport, site_base_url, now_ms, keys);
        if (credentials) {
            BatchSender(state, transport, site_base_url, now_ms, *entries, report)
                .send(*credentials, due);
        } else {
            report.error = credentials.error();
        }
    }
    // Counted after the sending, so it includes entries backed off or postponed in this run.
    report.pending = static_cast<std::uint64_t>(std::ranges::count(
        *entries, EntryStatus::pending, [](const Entry& entry) { return entry.status; }));
    // Until this write the new statuses exist only in memory. It comes before lastSync, so a
    // stored summary never describes an outbox that failed to be written.
    if (auto written = write_outbox(state, *entries, as_time(now_ms)); !written) {
        return std::unexpected(written.error());
    }
    InboxState inbox = load_inbox_state(state);
    inbox.lastSync = report;
    if (auto saved = save_inbox_state(state, inbox); !saved) {
        return std::unexpected(saved.error());
    }
    return report;
}

} // namespace zuv::reports
