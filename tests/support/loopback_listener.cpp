/*
 * Opens a TCP socket on the loopback address and takes connections from it one at a time, each
 * wait having a limit. The caller owns the listening descriptor and every connection and must
 * close them; only a failed setup closes its own socket.
 */
#include "support/loopback_listener.hpp"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zuv::testing {

LoopbackListener listen_on_loopback(int backlog) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname below writes back into
    // `address`.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, backlog) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0) {
            ::close(listener);
        }
        throw std::runtime_error("no port on 127.0.0.1 to listen on");
    }
    return {listener, ntohs(address.sin_port)};
}

std::optional<int> next_connection(const LoopbackListener& listener, int limit_ms) {
    pollfd ready{listener.socket, POLLIN, 0};
    // Zero means that the time ran out, a negative result that the wait failed, for instance when
    // a signal interrupted it.
    if (::poll(&ready, 1, limit_ms) <= 0) {
        return std::nullopt;
    }
    const int connection = ::accept4(listener.socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
        return std::nullopt;
    }
    return connection;
}

} // namespace zuv::testing
