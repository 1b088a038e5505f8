/*
 * Finds the sockets to end by walking the process's own descriptors in /proc/self/fd and comparing
 * each one's local address and port with those given. Matches are shut down but not closed, so
 * their owner still closes them.
 */
#include "support/served_connections.hpp"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace zuv::testing {
namespace {

// Whether `fd` is a connected TCP socket (not a listening one) whose own end is `wanted`.
bool served_at(int fd, const sockaddr_in& wanted) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return false;
    }
    // A listening socket can have the same own end as the connections it accepted; only
    // SO_ACCEPTCONN tells them apart.
    int listening = 0;
    socklen_t length = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || listening != 0) {
        return false;
    }
    sockaddr_storage own{};
    socklen_t size = sizeof own;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &size) != 0 ||
        own.ss_family != AF_INET) {
        return false;
    }
    const auto& end = reinterpret_cast<const sockaddr_in&>(own);
    // Both sides are in network byte order.
    return end.sin_port == wanted.sin_port && end.sin_addr.s_addr == wanted.sin_addr.s_addr;
}

} // namespace

void end_served_connections(const std::string& address, int port) {
    sockaddr_in wanted{};
    // inet_pton takes numeric IPv4 only, so a name such as "localhost" ends here.
    if (port <= 0 || ::inet_pton(AF_INET, address.c_str(), &wanted.sin_addr) != 1) {
        return;
    }
    wanted.sin_port = htons(static_cast<std::uint16_t>(port));
    std::error_code error;
    // The walk's own directory descriptor may be listed too; the S_ISSOCK test drops it.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc{}) {
            continue;
        }
        if (served_at(fd, wanted)) {
            ::shutdown(fd, SHUT_RDWR);
        }
    }
}

} // namespace zuv::testing
