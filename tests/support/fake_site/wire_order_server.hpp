#pragma once
// A cpp-httplib server that also keeps each request's head as it came on the wire: cpp-httplib
// hands headers over sorted by name, while the fake site's log keeps them in the order the
// client sent them. One request per connection (every answer says "Connection: close").

#include <httplib.h>

#include "support/fake_site/header_list.hpp"

namespace zuv::testing {

class WireOrderServer : public httplib::Server {
public:
    // The headers of the request that this thread handles, in the order received (values
    // without the white space around them). Only from inside a handler.
    static HeaderList current_headers();

private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace zuv::testing
