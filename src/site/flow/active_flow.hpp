#pragma once
// What the handlers of one flow window share: the flow's id and rules, the site client and the
// application handle, and the atomic `ended` flag, which whichever handler first decides the
// flow's outcome turns to true by an exchange; whoever finds it true reports nothing. Handlers of
// an earlier window keep their own record and never see a later one.

#include <atomic>
#include <memory>
#include <string>

#include "shell/app_handle.hpp"
#include "site/client/site_client.hpp"
#include "site/flow/flow_navigation.hpp"

namespace zuv::site::flow {

struct ActiveFlow {
    std::string id;
    FlowRules rules; // the kind, a sign-in's provider, the site's host and the outside hosts
    std::shared_ptr<std::atomic<bool>> ended;
    std::shared_ptr<SiteClient> client;
    shell::AppHandle* app = nullptr; // lives as long as the process (the tests' shell: the test)
};

} // namespace zuv::site::flow
