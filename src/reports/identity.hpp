#pragma once
// The installation's identity with the site: the id that goes with every upload and the secret
// that signs its bodies, kept sealed for this user in install.bin of the private reports folder
// (a plain install.json of older versions is read once, sealed and deleted), the registration
// that obtains it with its back-off file registration-retry.json, and the three measurement
// flags the reports, measurement and install code ask before they act. Every operation runs
// with the reports lock held by its caller.
//
// The identity is never written unsealed: when sealing fails nothing is written.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "json/schema.hpp"
#include "platform/user_key_store.hpp"
#include "reports/reports_state.hpp"
#include "reports/upload/upload_transport.hpp"

namespace zuv::reports {

struct Credentials {
    std::string install; // 32 hexadecimal digits, case as received
    std::string secret;  // 16 to 256 bytes of visible ASCII without space

    bool operator==(const Credentials&) const = default;
};

bool credentials_valid(const Credentials& credentials);

// {"install":"...","secret":"..."}: compact, install first.
std::string credentials_json(const Credentials& credentials);
// Both members required and strings, other members ignored, a member twice or anything after
// the object refused.
std::optional<Credentials> read_credentials_json(std::string_view text);

struct MeasurementStatus {
    bool enabled = false;
    bool deletionPending = false;
    bool registered = false; // install.bin or install.json is a regular file, usable or not

    bool operator==(const MeasurementStatus&) const = default;
};

// The commands' answer: the three flags in this order.
constexpr auto json_schema(json::tag<MeasurementStatus>) {
    using json::required;
    return json::record<MeasurementStatus>(
        "MeasurementStatus", required("enabled", &MeasurementStatus::enabled),
        required("deletionPending", &MeasurementStatus::deletionPending),
        required("registered", &MeasurementStatus::registered));
}

// {"enabled":..,"deletionPending":..,"registered":..}
std::string measurement_status_json(const MeasurementStatus& status);

inline constexpr std::string_view install_bin_file = "install.bin";
inline constexpr std::string_view install_json_file = "install.json";
inline constexpr std::string_view registration_retry_file = "registration-retry.json";
inline constexpr std::string_view registration_path = "api/olcum/kayit";
inline constexpr std::string_view waiting_to_register_text = "Waiting to register measurement.";
inline constexpr std::string_view unexpected_registration_text =
    "Unexpected registration response.";

// The usable identity: install.bin, else a valid install.json (then sealed into install.bin
// and deleted once that worked). Never fails.
std::optional<Credentials> load_install_identity(const ReportsState& state,
                                                 platform::UserKeyStore& keys);
std::optional<Credentials> load_install_identity(const ReportsState& state);

// Seals the identity into install.bin; the sealing's or the writer's text.
[[nodiscard]] std::expected<void, std::string> save_install_identity(const ReportsState& state,
                                                                     const Credentials& credentials,
                                                                     platform::UserKeyStore& keys);

// The stored identity, else a registration with the site at `site_base_url` (no trailing "/")
// unless registration-retry.json says to wait; `now_ms` is milliseconds since 1970.
[[nodiscard]] std::expected<Credentials, std::string>
ensure_install_identity(const ReportsState& state, UploadTransport& transport,
                        std::string_view site_base_url, std::int64_t now_ms,
                        platform::UserKeyStore& keys);
[[nodiscard]] std::expected<Credentials, std::string>
ensure_install_identity(const ReportsState& state, UploadTransport& transport,
                        std::string_view site_base_url, std::int64_t now_ms);

// The time registration-retry.json holds; 0 for a missing or faulty file.
std::int64_t read_registration_retry(const ReportsState& state);

// Deletes install.bin, then install.json; a missing file is fine, another failure is the
// system's text and stops there.
[[nodiscard]] std::expected<void, std::string> remove_install_identity(const ReportsState& state);

// Never fails; a missing or damaged measurement.json gives both flags off.
MeasurementStatus read_measurement_status(const ReportsState& state);

// The local half of forgetting: a fresh measurement.json (off; a deletion pending when
// registered), report upload off, the project list deleted; the first failure's text.
[[nodiscard]] std::expected<MeasurementStatus, std::string>
forget_measurement(const ReportsState& state, std::int64_t now_ms);
[[nodiscard]] std::expected<MeasurementStatus, std::string>
forget_measurement(const ReportsState& state);

// Milliseconds since 1970 by the system clock; 0 before 1970.
std::int64_t unix_now_ms();

// a + b, held at the limits of 64 bits instead of overflowing: a time plus a delay.
std::int64_t saturating_add(std::int64_t a, std::int64_t b);

// The most seconds of a retry-after that, as milliseconds, still fit 64 signed bits.
inline constexpr std::uint64_t retry_after_seconds_cap = 9'223'372'036'854'775;

} // namespace zuv::reports
