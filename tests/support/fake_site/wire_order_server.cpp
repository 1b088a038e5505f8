/*
 * Serves each connection through a stream that records what it reads, so that a handler can get
 * the request's headers in the order and spelling they were sent. process_and_close_socket puts
 * the stream in a thread-local pointer, process_request reads and answers through it, and
 * current_headers parses the recorded bytes on the same thread. Outside a request the pointer is
 * null and the list is empty.
 */
#include "support/fake_site/wire_order_server.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zuv::testing {
namespace {

// The connection's bytes as the server reads them, kept from the first one on.
class WireRecordingStream final : public httplib::Stream {
public:
    WireRecordingStream(int sock, int read_timeout_ms, int write_timeout_ms)
        : sock_(sock), read_timeout_ms_(read_timeout_ms), write_timeout_ms_(write_timeout_ms) {}

    // Bytes already taken from the socket count first; poll knows nothing of them and would wait
    // in vain.
    bool is_readable() const override { return next_ < buffer_.size() || wait(POLLIN); }
    bool is_writable() const override { return wait(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        // The socket is read only when the buffer is used up. If 300 bytes arrive and the caller
        // asks for 100, the next two such reads come from the buffer. A timeout gives -1, and a
        // connection closed by the client gives 0.
        if (next_ == buffer_.size()) {
            if (!wait(POLLIN)) {
                return -1;
            }
            std::array<char, 4096> chunk{};
            const ssize_t got = ::recv(sock_, chunk.data(), chunk.size(), 0);
            if (got <= 0) {
                return got;
            }
            buffer_.assign(chunk.data(), static_cast<std::size_t>(got));
            next_ = 0;
            // Records the whole chunk as it arrives, so body bytes can follow the head here.
            received_.append(buffer_);
        }
        const std::size_t n = std::min(size, buffer_.size() - next_);
        std::copy_n(buffer_.data() + next_, n, ptr);
        next_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!wait(POLLOUT)) {
            return -1;
        }
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and could end the whole test process. The result may be less than `size`.
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address_of(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address_of(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

    // Everything read so far; the head first.
    const std::string& received() const { return received_; }

private:
    bool wait(short events) const {
        pollfd ready{sock_, events, 0};
        const int timeout = events == POLLIN ? read_timeout_ms_ : write_timeout_ms_;
        // poll also returns for an error or a hang-up alone, so the event asked for is checked as
        // well. A timeout and a failed poll both count as not ready.
        return ::poll(&ready, 1, timeout) > 0 && (ready.revents & events) != 0;
    }

    // `name` is getpeername or getsockname, which take the same arguments. When the call fails,
    // `ip` and `port` keep what the caller put in them.
    template <class Name>
    void address_of(Name name, std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (name(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        std::array<char, INET_ADDRSTRLEN> text{};
        ::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
        ip = text.data();
        port = ntohs(address.sin_port);
    }

    int sock_;
    int read_timeout_ms_;
    int write_timeout_ms_;
    std::string buffer_;
    std::size_t next_ = 0;
    std::string received_;
};

// One for each thread, so connections served at the same time do not see each other's bytes.
thread_local const WireRecordingStream* current_wire_stream = nullptr;

std::string_view trim_wire_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

HeaderList WireOrderServer::current_headers() {
    HeaderList headers;
    if (current_wire_stream == nullptr) {
        return headers;
    }
    std::string_view head = current_wire_stream->received();
    // Cuts off the blank line and any body, so the last header line has no line break after it.
    head = head.substr(0, head.find("\r\n\r\n"));
    // The request line comes first.
    std::size_t end = head.find("\r\n");
    // Each turn drops the line before and takes the next. With "GET / HTTP/1.1" the first `end` is
    // 14, so 16 characters go and the first header leads. On the last line `end` is npos: substr
    // takes all that is left and the loop stops. A repeated header gives an entry each time.
    while (end != std::string_view::npos) {
        head.remove_prefix(end + 2);
        end = head.find("\r\n");
        const std::string_view line = head.substr(0, end);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        headers.emplace_back(std::string(line.substr(0, colon)),
                             std::string(trim_wire_blanks(line.substr(colon + 1))));
    }
    return headers;
}

bool WireOrderServer::process_and_close_socket(socket_t sock) {
    const auto ms = [](time_t sec, time_t usec) {
        // 5 seconds and 500000 microseconds make 5500 milliseconds, the unit poll takes.
        return static_cast<int>(sec * 1000 + usec / 1000);
    };
    WireRecordingStream stream(sock, ms(read_timeout_sec_, read_timeout_usec_),
                               ms(write_timeout_sec_, write_timeout_usec_));
    current_wire_stream = &stream;
    bool closed = false;
    // The `true` closes the connection after this one request. The recording therefore holds a
    // single head; with a second request on the same stream, current_headers would still return
    // the first one's.
    const bool served = process_request(stream, true, closed, [](httplib::Request&) {});
    // The stream ends with this call while the thread may go on to serve others, so the pointer
    // must not outlive it.
    current_wire_stream = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

} // namespace zuv::testing
