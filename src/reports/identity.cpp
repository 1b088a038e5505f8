#include "reports/identity.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

#include "json/record.hpp"
#include "reports/measurement/state.hpp"
#include "reports/private_file.hpp"
#include "storage/sealed_data.hpp"
#include "storage/synced_write.hpp"

namespace zuv::reports {
namespace {

// Seals and opens install.bin alone; a changed text would lose every installation's identity,
// so it never changes. The site session has a text of its own.
constexpr std::string_view identity_entropy = "zuv-skills/install-id/sealed";
static_assert(identity_entropy.size() == 28);

// The seconds of a retry-after that still fit as milliseconds.
constexpr std::int64_t default_retry_wait_ms = 3'600'000;

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool all_hex(std::string_view text) {
    return std::ranges::all_of(text, is_hex_digit);
}

struct CredentialsForm {
    std::string install;
    std::string secret;
};

constexpr auto json_schema(json::tag<CredentialsForm>) {
    using json::required;
    return json::record<CredentialsForm>("Credentials",
                                         required("install", &CredentialsForm::install),
                                         required("secret", &CredentialsForm::secret));
}

bool is_regular_identity_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<Credentials> open_sealed_identity(const ReportsState& state,
                                                platform::UserKeyStore& keys) {
    const std::optional<std::string> content = read_private_file(state, install_bin_file);
    if (!content) {
        return std::nullopt;
    }
    auto plain = storage::open_user_data(*content, identity_entropy, keys);
    if (!plain) {
        return std::nullopt;
    }
    auto credentials = read_credentials_json(*plain);
    if (!credentials || !credentials_valid(*credentials)) {
        return std::nullopt;
    }
    return credentials;
}

std::string registration_failed_text(std::string_view site_base_url, std::uint16_t status) {
    return site_host_of(site_base_url) + " did not register this app (" + std::to_string(status) +
           ").";
}

} // namespace

bool credentials_valid(const Credentials& credentials) {
    const bool install_ok = credentials.install.size() == 32 && all_hex(credentials.install);
    const bool secret_ok =
        credentials.secret.size() >= 16 && credentials.secret.size() <= 256 &&
        std::ranges::all_of(credentials.secret, [](char c) { return c >= '!' && c <= '~'; });
    return install_ok && secret_ok;
}

std::string credentials_json(const Credentials& credentials) {
    return json::dump(CredentialsForm{credentials.install, credentials.secret});
}

std::optional<Credentials> read_credentials_json(std::string_view text) {
    auto form = json::read<CredentialsForm>(text, json::strict());
    if (!form) {
        return std::nullopt;
    }
    return Credentials{std::move(form->install), std::move(form->secret)};
}

std::string measurement_status_json(const MeasurementStatus& status) {
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    return std::string("{\"enabled\":") + flag(status.enabled) +
           ",\"deletionPending\":" + flag(status.deletionPending) +
           ",\"registered\":" + flag(status.registered) + "}";
}

std::optional<Credentials> load_install_identity(const ReportsState& state,
                                                 platform::UserKeyStore& keys) {
    if (auto sealed = open_sealed_identity(state, keys)) {
        return sealed;
    }
    const std::optional<std::string> legacy_text = read_private_file(state, install_json_file);
    if (!legacy_text) {
        return std::nullopt;
    }
    auto legacy = read_credentials_json(*legacy_text);
    if (!legacy || !credentials_valid(*legacy)) {
        return std::nullopt;
    }
    // Sealed first, deleted after: a failed seal keeps the plain file for the next start.
    if (save_install_identity(state, *legacy, keys)) {
        (void)remove_private_file(state, install_json_file);
    }
    return legacy;
}

std::optional<Credentials> load_install_identity(const ReportsState& state) {
    platform::SystemUserKeyStore keys;
    return load_install_identity(state, keys);
}

std::expected<void, std::string> save_install_identity(const ReportsState& state,
                                                       const Credentials& credentials,
                                                       platform::UserKeyStore& keys) {
    auto sealed = storage::protect_user_data(credentials_json(credentials), identity_entropy, keys);
    if (!sealed) {
        return std::unexpected(sealed.error());
    }
    return storage::write_file_synced(state.privateDir / install_bin_file, *sealed);
}

std::int64_t read_registration_retry(const ReportsState& state) {
    const std::optional<std::string> text = read_private_file(state, registration_retry_file);
    if (!text) {
        return 0;
    }
    auto time = json::read<std::int64_t>(*text, json::strict());
    return time ? *time : 0;
}

std::expected<Credentials, std::string> ensure_install_identity(const ReportsState& state,
                                                                UploadTransport& transport,
                                                                std::string_view site_base_url,
                                                                std::int64_t now_ms,
                                                                platform::UserKeyStore& keys) {
    if (auto stored = load_install_identity(state, keys)) {
        return std::move(*stored);
    }
    if (read_registration_retry(state) > now_ms) {
        return std::unexpected(std::string(waiting_to_register_text));
    }
    const std::string url = std::string(site_base_url) + "/" + std::string(registration_path);
    auto answer = transport.post_upload_request(url, "{}", {});
    if (!answer) {
        return std::unexpected(answer.error());
    }
    if (answer->status == 201) {
        auto issued = read_credentials_json(answer->body);
        if (!issued || !credentials_valid(*issued) || issued->secret.size() != 64 ||
            !all_hex(issued->secret)) {
            return std::unexpected(std::string(unexpected_registration_text));
        }
        if (auto saved = save_install_identity(state, *issued, keys); !saved) {
            return std::unexpected(saved.error());
        }
        return std::move(*issued);
    }
    if (answer->status == 429) {
        const std::int64_t wait =
            answer->retryAfter ? static_cast<std::int64_t>(
                                     std::min(*answer->retryAfter, retry_after_seconds_cap)) *
                                     1000
                               : default_retry_wait_ms;
        const std::string retry_at = std::to_string(saturating_add(now_ms, wait));
        if (auto written = write_private_file(state, registration_retry_file, retry_at); !written) {
            return std::unexpected(written.error());
        }
    }
    return std::unexpected(registration_failed_text(site_base_url, answer->status));
}

std::expected<Credentials, std::string> ensure_install_identity(const ReportsState& state,
                                                                UploadTransport& transport,
                                                                std::string_view site_base_url,
                                                                std::int64_t now_ms) {
    platform::SystemUserKeyStore keys;
    return ensure_install_identity(state, transport, site_base_url, now_ms, keys);
}

std::expected<void, std::string> remove_install_identity(const ReportsState& state) {
    if (auto removed = remove_private_file(state, install_bin_file); !removed) {
        return removed;
    }
    return remove_private_file(state, install_json_file);
}

MeasurementStatus read_measurement_status(const ReportsState& state) {
    // The events are only checked, not built.
    const measurement::StoredMeasurementState measurement =
        measurement::load_stored_measurement_state(state);
    return MeasurementStatus{
        .enabled = measurement.enabled,
        .deletionPending = measurement.deletion_pending,
        .registered = is_regular_identity_file(state.privateDir / install_bin_file) ||
                      is_regular_identity_file(state.privateDir / install_json_file),
    };
}

std::expected<MeasurementStatus, std::string> forget_measurement(const ReportsState& state,
                                                                 std::int64_t now_ms) {
    const measurement::MeasurementState current = measurement::load_measurement_state(state);
    const bool registered = read_measurement_status(state).registered;
    measurement::MeasurementState fresh{
        .enabled = false,
        .deletion_pending = registered,
        .inventory = {},
        .seen = {},
        .queue = {},
        .batch_len = 0,
        .attempt = current.deletion_pending ? current.attempt : 0,
        .next_attempt_at = current.deletion_pending ? current.next_attempt_at : 0,
        .forgotten_at = now_ms,
    };
    if (auto saved = measurement::save_measurement_state(state, fresh); !saved) {
        return std::unexpected(saved.error());
    }
    if (auto upload = measurement::set_report_upload_flag(state, false); !upload) {
        return std::unexpected(upload.error());
    }
    if (auto removed = measurement::remove_measurement_projects(state); !removed) {
        return std::unexpected(removed.error());
    }
    return read_measurement_status(state);
}

std::expected<MeasurementStatus, std::string> forget_measurement(const ReportsState& state) {
    return forget_measurement(state, unix_now_ms());
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > max - b) {
        return max;
    }
    if (b < 0 && a < min - b) {
        return min;
    }
    return a + b;
}

std::int64_t unix_now_ms() {
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return std::max<std::int64_t>(since.count(), 0);
}

} // namespace zuv::reports
