#pragma once
// Ending the connections that a server of this process took, ahead of its stop. This httplib's
// stop() comes back only once every connection it keeps alive has been idle for its keep-alive
// time (5 s): a client that outlives the test's peer (the engine's network process, a client
// held by a detached worker) kept each such test waiting that long at its end. Shutting down the
// server's side of its connections ends their wait at once.

#include <string>

namespace zuv::testing {

// Shuts down every connected TCP socket of this process whose own end is `address`:`port` (an
// IPv4 address): the connections a server listening there accepted. Its listening socket and
// the clients' ends of connections to it are left alone.
void end_served_connections(const std::string& address, int port);

} // namespace zuv::testing
