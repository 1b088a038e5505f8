#pragma once
// The fake site's HTTP side: a WireOrderServer on a loopback address (127.0.0.1 for the site)
// whose every request becomes a SiteRequest for a dispatcher, and whose answers are the
// dispatcher's SiteReply, a paced body sent a piece at a time.

#include <string>
#include <thread>

#include "support/fake_site/site_exchange.hpp"
#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/wire_order_server.hpp"

namespace zuv::testing::fake_site {

using SiteDispatcher = SiteReply (*)(SiteStore& site, SiteRequest request);

class SiteServer {
public:
    // Binds the loopback address at the port (0: a free one); throws when it cannot be had.
    SiteServer(const std::string& address, int port, SiteDispatcher dispatcher);
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    int port() const { return port_; }

    // Answers from the store, on a thread of its own, until stop(); back once it listens.
    void start(SiteStore& site);
    // Ends the delays held now, stops listening and waits for the thread.
    void stop();

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    WireOrderServer server_;
    SiteDispatcher dispatcher_;
    int port_ = 0;
    SiteStore* site_ = nullptr;
    std::thread thread_;
};

} // namespace zuv::testing::fake_site
