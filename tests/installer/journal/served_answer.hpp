#pragma once
// One answer served over HTTP on 127.0.0.1 by a process of its own, so that the test process
// itself runs no server thread and may fork its crash children at any moment. The server
// process ends when the object goes, or with the test process.

#include <string>

#include <sys/types.h>

namespace zuv::installer::test {

class ServedAnswer {
public:
    // Serves `body` with status 200 at `target` (path and query); every other target gets 500.
    ServedAnswer(const std::string& target, const std::string& body);
    ~ServedAnswer();
    ServedAnswer(const ServedAnswer&) = delete;
    ServedAnswer& operator=(const ServedAnswer&) = delete;

    // "http://127.0.0.1:{port}"; empty when the server did not start.
    const std::string& base() const { return base_; }

private:
    pid_t server_ = -1;
    int hold_ = -1; // the server runs until every copy of this end is closed
    std::string base_;
};

} // namespace zuv::installer::test
