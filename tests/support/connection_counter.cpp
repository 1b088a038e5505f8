/*
 * Accepts connections on a thread of its own, counting and closing each, until the destructor
 * raises the stop flag. The listening socket is closed only after the join, because the thread
 * uses it until then.
 */
#include "support/connection_counter.hpp"

#include <unistd.h>

namespace zuv::testing {

ConnectionCounter::ConnectionCounter() : listener_(listen_on_loopback(16)) {
    thread_ = std::thread([this] { serve(); });
}

ConnectionCounter::~ConnectionCounter() {
    stopping_ = true;
    thread_.join();
    ::close(listener_.socket);
}

void ConnectionCounter::serve() {
    while (!stopping_) {
        if (const auto connection = next_connection(listener_, 20)) {
            ++connections_;
            ::close(*connection);
        }
    }
}

} // namespace zuv::testing
