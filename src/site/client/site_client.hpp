#pragma once
// The shared site client: the stored session under the session lock and the session
// generation, a counter that moves whenever the signed-in state or the signed-in user changes.
// Command bodies note the generation before their job and compare after it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "site/client/session_view.hpp"

namespace zuv::site {

// The session kept between runs.
struct StoredSession {
    std::string token;
    std::int64_t expiresAt = 0; // milliseconds since 1970-01-01 UTC
    std::optional<SiteUser> user;

    bool operator==(const StoredSession&) const = default;
};

class SiteClient {
public:
    SiteClient() = default;
    explicit SiteClient(std::optional<StoredSession> session) : session_(std::move(session)) {}
    SiteClient(const SiteClient&) = delete;
    SiteClient& operator=(const SiteClient&) = delete;

    // One atomic load; never takes the session lock.
    std::uint64_t session_generation() const { return generation_.load(std::memory_order_acquire); }

    // The public view of the stored session, copied under the session lock.
    SessionView snapshot_session() const;

    // Stores a session; the generation moves when none was stored before.
    void store_session(StoredSession session);
    // Replaces the stored session's user; the generation moves when it differs. Without a
    // stored session nothing changes.
    void replace_user(SiteUser user);
    // Drops the stored session; the generation moves when one was stored.
    void clear_session();

private:
    void advance() { generation_.fetch_add(1, std::memory_order_acq_rel); }

    mutable std::mutex session_mutex_;
    std::optional<StoredSession> session_;
    std::atomic<std::uint64_t> generation_{0};
};

} // namespace zuv::site
