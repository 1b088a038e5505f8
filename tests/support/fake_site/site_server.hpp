#pragma once
// The fake site's HTTP side: a WireOrderServer on 127.0.0.1 whose every request becomes a
// SiteRequest for the dispatcher, and whose answers are the dispatcher's SiteReply, a paced body
// sent a piece at a time.

#include <thread>

#include "support/fake_site/store/site_store.hpp"
#include "support/fake_site/wire_order_server.hpp"

namespace zuv::testing::fake_site {

class SiteServer {
public:
    // Binds 127.0.0.1 at the port (0: a free one); throws when the port cannot be had.
    explicit SiteServer(int port);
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
    int port_ = 0;
    SiteStore* site_ = nullptr;
    std::thread thread_;
};

} // namespace zuv::testing::fake_site
