/*
 * Runs one pass of the measurement uploader, which either asks the site to delete what was shared
 * or posts the queue in batches from its front. A pending deletion takes the place of the upload.
 * The size of a batch is saved before the batch is sent, so a retry after a lost answer sends the
 * same events. A failed try moves next_attempt_at forward by a growing delay, and passes before
 * that time do nothing. When the site rejects the signature, the install identity is removed and
 * the installs are queued again for the next one.
 */
#include "reports/measurement/sync.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "json/writer.hpp"
#include "platform/user_key_store.hpp"
#include "reports/identity.hpp"
#include "reports/ids.hpp"
#include "reports/upload/signed_request.hpp"

namespace zuv::reports::measurement {
namespace {

constexpr std::int64_t base_delay_ms = 60'000;
constexpr std::int64_t delay_cap_ms = 21'600'000;
// The oldest time a requeued install may carry: seven days less one minute.
constexpr std::int64_t requeue_window_ms = 604'740'000;
// {"events":[ and ]}
constexpr std::size_t envelope_bytes = 13;

// An event as the upload reads it: its compact text, and as a generic value.
const std::string& compact_text(const StoredEvent& event) {
    return event.text();
}
std::string compact_text(const MeasurementEvent& event) {
    return json::dump(event);
}
nlohmann::json generic_value(const StoredEvent& event) {
    return event.value();
}
const MeasurementEvent& generic_value(const MeasurementEvent& event) {
    return event;
}

// Clears what a failed try left behind: with next_attempt_at at 0 the next pass need not wait, and
// with batch_len at 0 the next batch is sized by the general limits.
void reset_upload_timers(StoredMeasurementState& measurement) {
    measurement.attempt = 0;
    measurement.batch_len = 0;
    measurement.next_attempt_at = 0;
}

// Adds the one slash between the parts, so the base has to come without a closing slash and the
// path without a leading one.
std::string endpoint(std::string_view site_base_url, std::string_view path) {
    return std::string(site_base_url) + "/" + std::string(path);
}

bool deletion_confirmed(const UploadResponse& answer) {
    // A rejected signature counts as confirmation too; otherwise run_deletion would go on asking
    // with an identity the site does not accept.
    if (is_signature_rejected(answer.status, answer.body)) {
        return true;
    }
    if (answer.status != 200) {
        return false;
    }
    // With exceptions off, text that is not JSON gives a discarded value, which is not an object
    // and so counts as unconfirmed.
    const auto body = nlohmann::json::parse(answer.body, nullptr, false);
    if (!body.is_object()) {
        return false;
    }
    const auto ok = body.find("ok");
    return ok != body.end() && ok->is_boolean() && ok->get<bool>();
}

// The key of each skill object of the event that has a text `id`.
std::vector<std::string> skill_keys(const MeasurementEvent& event) {
    std::vector<std::string> keys;
    const auto skills = event.find("skills");
    if (skills == event.end() || !skills->is_array()) {
        return keys;
    }
    for (const auto& skill : *skills) {
        if (!skill.is_object()) {
            continue;
        }
        const auto id = skill.find("id");
        if (id != skill.end() && id->is_string()) {
            keys.push_back(id->get<std::string>());
        }
    }
    return keys;
}

// A missing or non-text type gives an empty string, which matches none of the types that
// requeue_inventory_installs looks for.
std::string event_type(const MeasurementEvent& event) {
    const auto type = event.find("type");
    return type != event.end() && type->is_string() ? type->get<std::string>() : std::string();
}

std::expected<SyncOutcome, std::string> saved_as(const ReportsState& state,
                                                 const StoredMeasurementState& measurement,
                                                 SyncOutcome outcome) {
    if (auto saved = save_measurement_state(state, measurement); !saved) {
        return std::unexpected(saved.error());
    }
    return outcome;
}

std::expected<SyncOutcome, std::string>
run_deletion(const ReportsState& state, StoredMeasurementState measurement,
             UploadTransport& transport, std::string_view site_base_url, std::int64_t now_ms,
             platform::UserKeyStore& keys) {
    // This step and the next are done before the site is asked and again at each retry. Repeating
    // them does no harm: the flag is set to false once more, and a missing project list is
    // success.
    if (auto upload = set_report_upload_flag(state, false); !upload) {
        return std::unexpected(upload.error());
    }
    if (auto removed = remove_measurement_projects(state); !removed) {
        return std::unexpected(removed.error());
    }
    std::optional<UploadResponse> answer;
    const std::optional<Credentials> credentials = load_install_identity(state, keys);
    if (credentials) {
        constexpr std::string_view body = "{}";
        auto sent = transport.post_upload_request(endpoint(site_base_url, deletion_path), body,
                                                  signed_headers(*credentials, body));
        // A transport failure leaves answer empty, as missing credentials do, and the standard
        // delay then applies.
        if (sent) {
            answer = std::move(*sent);
        }
        if (answer && deletion_confirmed(*answer)) {
            if (auto removed = remove_install_identity(state); !removed) {
                return std::unexpected(removed.error());
            }
        }
    }
    // A confirmed deletion has removed the identity just above, so an install that still reads as
    // registered here has not been confirmed.
    if (read_measurement_status(state).registered) {
        // An identity file that no longer opens (damaged, or sealed under a key the key store
        // lost) can sign nothing, so the site cannot be asked; once the tries have gone on long
        // enough for a key store that was only slow to come back, it is let go.
        const bool give_up = !credentials && measurement.attempt >= unusable_identity_attempts - 1;
        // attempt holds the failures recorded before this try, and the one subtracted stands for
        // the try in hand: were the limit 10, nine recorded failures would let the tenth try give
        // up.
        if (!give_up) {
            back_off(measurement, now_ms, answer ? &*answer : nullptr);
            return saved_as(state, measurement, SyncOutcome::unfinished);
        }
        if (auto removed = remove_install_identity(state); !removed) {
            return std::unexpected(removed.error());
        }
    }
    // Cleared only at the very end; until this save, sharing and report upload cannot be switched
    // on.
    measurement.deletion_pending = false;
    reset_upload_timers(measurement);
    return saved_as(state, measurement, SyncOutcome::finished);
}

std::expected<SyncOutcome, std::string>
run_upload(const ReportsState& state, StoredMeasurementState measurement,
           UploadTransport& transport, std::string_view site_base_url, std::int64_t now_ms,
           platform::UserKeyStore& keys, const EventIds& ids) {
    auto credentials = ensure_install_identity(state, transport, site_base_url, now_ms, keys);
    // Without an identity nothing can be signed, so the queue is kept whole and the pass is put
    // off like any other failed try.
    if (!credentials) {
        back_off(measurement, now_ms);
        return saved_as(state, measurement, SyncOutcome::unfinished);
    }
    const std::string url = endpoint(site_base_url, events_path);
    // An accepted batch is saved together with the size of the next one in flight (or at the
    // end of the pass): one write per batch, and the file never claims fewer events sent than
    // were.
    bool unsaved = false;
    for (int sent_batches = 0; sent_batches < batches_per_pass; ++sent_batches) {
        if (measurement.queue.empty()) {
            // An empty queue needs a write only when an accepted batch is not on disk yet or an
            // old failure count is left to clear.
            if (measurement.attempt != 0 || unsaved) {
                reset_upload_timers(measurement);
                return saved_as(state, measurement, SyncOutcome::finished);
            }
            return SyncOutcome::finished;
        }
        auto batch = build_event_batch(measurement);
        if (!batch) {
            // Batches accepted earlier in this pass are saved before the error is returned;
            // otherwise the next pass would send them again.
            if (unsaved) {
                if (auto saved = save_measurement_state(state, measurement); !saved) {
                    return std::unexpected(saved.error());
                }
            }
            return std::unexpected(batch.error());
        }
        // The size has to be on disk before the request leaves. If three events are sent, the
        // answer is lost and two more are queued, the next pass still builds its batch from the
        // same three.
        if (batch->count != measurement.batch_len) {
            measurement.batch_len = batch->count;
            unsaved = true;
        }
        if (unsaved) {
            if (auto saved = save_measurement_state(state, measurement); !saved) {
                return std::unexpected(saved.error());
            }
            unsaved = false;
        }
        auto answer = transport.post_upload_request(url, batch->body,
                                                    signed_headers(*credentials, batch->body));
        // No answer does not tell whether the events arrived, so they stay queued and batch_len
        // keeps its value for the retry.
        if (!answer) {
            back_off(measurement, now_ms);
            return saved_as(state, measurement, SyncOutcome::unfinished);
        }
        const std::uint16_t status = answer->status;
        // The three refusals concern the batch itself and would meet it again on a retry, so its
        // events leave the queue as accepted ones do and do not hold up those behind them.
        if (status == 200 || status == 400 || status == 413 || status == 415) {
            const auto taken = static_cast<std::ptrdiff_t>(batch->count);
            measurement.queue.erase(measurement.queue.begin(), measurement.queue.begin() + taken);
            reset_upload_timers(measurement);
            unsaved = true;
            continue;
        }
        // The next pass obtains another identity, which the site has not yet heard anything from,
        // so the installs are queued again ahead of the remaining events.
        if (is_signature_rejected(status, answer->body)) {
            if (auto removed = remove_install_identity(state); !removed) {
                return std::unexpected(removed.error());
            }
            if (auto requeued = requeue_inventory_installs(measurement, now_ms, ids); !requeued) {
                return std::unexpected(requeued.error());
            }
        }
        back_off(measurement, now_ms, &*answer);
        return saved_as(state, measurement, SyncOutcome::unfinished);
    }
    // Reached when the last batch this pass may send was accepted: its removal from the queue is
    // still only in memory.
    if (unsaved) {
        if (auto saved = save_measurement_state(state, measurement); !saved) {
            return std::unexpected(saved.error());
        }
    }
    return measurement.queue.empty() ? SyncOutcome::finished : SyncOutcome::unfinished;
}

} // namespace

// Attempts 0 and 1 give one minute, attempt 2 two minutes and attempt 9 256 minutes; attempt 10
// would give 512 and is cut to the cap of six hours. Stopping at 12 doublings keeps the shift far
// from overflow for large counts.
std::int64_t standard_delay_ms(std::uint32_t attempt) {
    const std::uint32_t doublings = std::min<std::uint32_t>(attempt == 0 ? 0 : attempt - 1, 12);
    return std::min(base_delay_ms << doublings, delay_cap_ms);
}

template <class Event>
void back_off(BasicMeasurementState<Event>& measurement, std::int64_t now_ms,
              const UploadResponse* answer) {
    // Stops at the largest value; wrapping round to 0 would bring the short delays back.
    if (measurement.attempt < std::numeric_limits<std::uint32_t>::max()) {
        ++measurement.attempt;
    }
    std::int64_t delay = standard_delay_ms(measurement.attempt);
    // The site's own wait replaces the standard delay even when it is shorter. It is given in
    // seconds, so 120 becomes 120,000 ms, and it is capped before the multiplication.
    if (answer != nullptr && answer->status == 429 && answer->retryAfter) {
        delay = static_cast<std::int64_t>(std::min(*answer->retryAfter, retry_after_seconds_cap)) *
                1000;
    }
    measurement.next_attempt_at = saturating_add(now_ms, delay);
}

template <class Event>
std::expected<EventBatch, std::string>
build_event_batch(const BasicMeasurementState<Event>& measurement) {
    // A saved batch_len repeats the size of the batch sent before. When it exceeds the queue, the
    // loop simply ends with the last event.
    const std::size_t limit = measurement.batch_len != 0
                                  ? static_cast<std::size_t>(measurement.batch_len)
                                  : batch_event_limit;
    std::size_t size = envelope_bytes;
    std::size_t count = 0;
    std::string body = R"({"events":[)";
    for (const Event& event : measurement.queue) {
        if (count >= limit) {
            break;
        }
        // Binds to the stored text without a copy, or keeps the freshly dumped string alive for
        // this round, depending on the event form.
        const auto& text = compact_text(event);
        // Counts a comma for each event, one more than is written. Events of 100 and 200 bytes
        // count as 13 + 101 + 201 = 315 while the body has 314, so the estimate errs on the side
        // of the limit.
        size += text.size() + 1;
        if (size > batch_body_limit) {
            break;
        }
        if (count != 0) {
            body += ',';
        }
        body += text;
        ++count;
    }
    // The first event alone exceeds the limit. An empty queue would give the same error, which is
    // why run_upload checks for that beforehand.
    if (count == 0) {
        return std::unexpected(std::string(event_too_large_text));
    }
    body += "]}";
    return EventBatch{.count = count, .body = std::move(body)};
}

// The status alone is not enough: the body must be an object with this exact error text, because a
// true answer makes the callers remove the install identity.
bool is_signature_rejected(std::uint16_t status, std::string_view body) {
    if (status != 401) {
        return false;
    }
    const auto parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) {
        return false;
    }
    const auto error = parsed.find("error");
    return error != parsed.end() && error->is_string() && error->get<std::string>() == "imza";
}

template <class Event>
std::expected<void, std::string>
requeue_inventory_installs(BasicMeasurementState<Event>& measurement, std::int64_t now_ms,
                           const EventIds& ids) {
    // Starts from the whole inventory and takes out what the queue already tells. With a and b in
    // the inventory, an install of a queued, and an uninstall of c whose entry is in seen, the
    // result is new installs for b and c.
    std::map<std::string, InventoryEntry> missing = measurement.inventory;
    std::set<std::string> counted;
    std::optional<std::int64_t> earliest;
    for (const Event& queued : measurement.queue) {
        // A const reference also keeps the temporary value alive when the event had to be parsed
        // from its text.
        const nlohmann::json& event = generic_value(queued);
        if (const auto at = event.find("at"); at != event.end() && at->is_number_integer()) {
            const std::int64_t value = at->get<std::int64_t>();
            earliest = earliest ? std::min(*earliest, value) : value;
        }
        const std::string type = event_type(event);
        const bool install_or_use =
            type == "install" || type == "task_end" || type == "skill_activated";
        const bool leaving = type == "uninstall" || type == "feedback" || type == "error";
        if (!install_or_use && !leaving) {
            continue;
        }
        for (const std::string& key : skill_keys(event)) {
            // The first queued event that names a key decides for it. A key first installed or
            // used needs no new install, whatever follows later.
            if (!counted.insert(key).second) {
                continue;
            }
            if (install_or_use) {
                missing.erase(key);
            } else if (const auto seen = measurement.seen.find(key);
                       seen != measurement.seen.end()) {
                // An event of this kind presupposes an install, so one is added ahead of it even
                // when the key is no longer in the inventory.
                missing.insert_or_assign(key, seen->second);
            }
        }
    }
    // No later than the earliest queued event, so the installs do not postdate it, but not older
    // than the window. With now at 1,000,000,000 and the earliest at 100,000,000 the result is
    // 395,260,000; an empty queue gives now.
    const std::int64_t at =
        std::max(earliest.value_or(now_ms), saturating_add(now_ms, -requeue_window_ms));
    // Built aside, so that a failing id source returns with the queue still unchanged.
    std::vector<Event> installs;
    installs.reserve(missing.size());
    for (const auto& [key, entry] : missing) {
        auto event = make_measurement_event("install", key, entry, at, ids);
        if (!event) {
            return std::unexpected(event.error());
        }
        installs.emplace_back(std::move(*event));
    }
    measurement.queue.insert(measurement.queue.begin(), std::make_move_iterator(installs.begin()),
                             std::make_move_iterator(installs.end()));
    // The front of the queue has changed, so the saved size no longer describes a batch that was
    // sent.
    measurement.batch_len = 0;
    return {};
}

// The template bodies are in this source file, so other files can link only the forms instantiated
// here; another event form would need its own lines.
template void back_off(MeasurementState&, std::int64_t, const UploadResponse*);
template void back_off(StoredMeasurementState&, std::int64_t, const UploadResponse*);
template std::expected<EventBatch, std::string> build_event_batch(const MeasurementState&);
template std::expected<EventBatch, std::string> build_event_batch(const StoredMeasurementState&);
template std::expected<void, std::string> requeue_inventory_installs(MeasurementState&,
                                                                     std::int64_t, const EventIds&);
template std::expected<void, std::string> requeue_inventory_installs(StoredMeasurementState&,
                                                                     std::int64_t, const EventIds&);

std::expected<SyncOutcome, std::string>
sync_measurement(const ReportsState& state, UploadTransport& transport,
                 std::string_view site_base_url, std::int64_t now_ms, platform::UserKeyStore& keys,
                 const EventIds& ids) {
    StoredMeasurementState measurement = load_stored_measurement_state(state);
    // The wait applies to deletions as well as uploads, and a pass that is not yet due leaves the
    // file untouched.
    if ((!measurement.enabled && !measurement.deletion_pending) ||
        measurement.next_attempt_at > now_ms) {
        return SyncOutcome::unfinished;
    }
    // Checked before the upload, so queued events are not sent while a deletion is pending, even
    // if the sharing flag is on.
    if (measurement.deletion_pending) {
        return run_deletion(state, std::move(measurement), transport, site_base_url, now_ms, keys);
    }
    return run_upload(state, std::move(measurement), transport, site_base_url, now_ms, keys, ids);
}

std::expected<SyncOutcome, std::string> sync_measurement(const ReportsState& state,
                                                         UploadTransport& transport,
                                                         std::string_view site_base_url,
                                                         std::int64_t now_ms) {
    // Handed on by reference; it lives on this stack until the whole pass has returned.
    platform::SystemUserKeyStore keys;
    return sync_measurement(state, transport, site_base_url, now_ms, keys);
}

} // namespace zuv::reports::measurement
