#pragma once
// A listening TCP socket on 127.0.0.1 at a free port, for the fake peers that read the wire
// themselves, and the connections it takes.

#include <optional>

namespace zuv::testing {

struct LoopbackListener {
    int socket = -1;
    int port = 0;
};

// Throws when no port can be had.
LoopbackListener listen_on_loopback(int backlog);

// The next connection, once one comes within `limit_ms`; none when none came (or the accept
// failed), so that a serving loop can look at its stop flag between waits.
std::optional<int> next_connection(const LoopbackListener& listener, int limit_ms);

} // namespace zuv::testing
