#pragma once
// The measurement upload: registration, the signed event batches, the back-off after failures,
// the inventory sent again when the site has lost this installation, and the deletion that
// forgetting asks for. The reports worker runs sync_measurement at the end of its passes with
// the reports lock held; nothing else sends measurement data.
//
// Signed requests carry the headers of upload/signed_request.hpp.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user_key_store.hpp"
#include "reports/measurement/state.hpp"
#include "reports/reports_state.hpp"
#include "reports/upload/upload_transport.hpp"

namespace zuv::reports::measurement {

inline constexpr std::string_view events_path = "api/olcum";
inline constexpr std::string_view deletion_path = "api/olcum/sil";
inline constexpr std::string_view event_too_large_text = "A measurement event is too large.";

inline constexpr std::size_t batch_event_limit = 100;
inline constexpr std::size_t batch_body_limit = 262'144;
inline constexpr int batches_per_pass = 10;
// The failures after which a deletion whose identity cannot be opened is finished locally.
inline constexpr std::uint32_t unusable_identity_attempts = 10;

// One failure more: `attempt` + 1 (staying at its maximum) and the next try at now plus the
// delay: 60 s doubling up to 6 hours, or a 429's retry-after seconds (uncapped) when it came.
template <class Event>
void back_off(BasicMeasurementState<Event>& measurement, std::int64_t now_ms,
              const UploadResponse* answer = nullptr);

// The delay of the standard rule for an `attempt` already counted.
std::int64_t standard_delay_ms(std::uint32_t attempt);

struct EventBatch {
    std::size_t count = 0; // events taken from the front of the queue
    std::string body;      // {"events":[...]}
};

// Up to `batch_len` (0: 100) events from the front whose body stays within 262,144 bytes;
// event_too_large_text when the front event alone does not fit.
template <class Event>
[[nodiscard]] std::expected<EventBatch, std::string>
build_event_batch(const BasicMeasurementState<Event>& measurement);

// 401 with a JSON object whose `error` is "imza": the site no longer knows this installation.
bool is_signature_rejected(std::uint16_t status, std::string_view body);

// Install events for the inventory put back at the front of the queue, less the keys whose
// first queued event already is an install or a use; `batch_len` 0. The ids' text on failure.
template <class Event>
[[nodiscard]] std::expected<void, std::string>
requeue_inventory_installs(BasicMeasurementState<Event>& measurement, std::int64_t now_ms,
                           const EventIds& ids = random_event_ids());

// Both forms of the state are served (the functions are instantiated for them in sync.cpp).
extern template void back_off(MeasurementState&, std::int64_t, const UploadResponse*);
extern template void back_off(StoredMeasurementState&, std::int64_t, const UploadResponse*);
extern template std::expected<EventBatch, std::string> build_event_batch(const MeasurementState&);
extern template std::expected<EventBatch, std::string>
build_event_batch(const StoredMeasurementState&);
extern template std::expected<void, std::string>
requeue_inventory_installs(MeasurementState&, std::int64_t, const EventIds&);
extern template std::expected<void, std::string>
requeue_inventory_installs(StoredMeasurementState&, std::int64_t, const EventIds&);

enum class SyncOutcome {
    finished,   // nothing left to do
    unfinished, // waiting, backing off, or more to send
};

// One step of the upload or the deletion, whichever is due; `site_base_url` without a trailing
// "/", `now_ms` milliseconds since 1970. The failure texts are those that end a pass.
[[nodiscard]] std::expected<SyncOutcome, std::string>
sync_measurement(const ReportsState& state, UploadTransport& transport,
                 std::string_view site_base_url, std::int64_t now_ms, platform::UserKeyStore& keys,
                 const EventIds& ids = random_event_ids());
[[nodiscard]] std::expected<SyncOutcome, std::string>
sync_measurement(const ReportsState& state, UploadTransport& transport,
                 std::string_view site_base_url, std::int64_t now_ms);

} // namespace zuv::reports::measurement
