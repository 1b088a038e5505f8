/*
 * Lets a test queue responses and failures, which post_upload_request() uses up one per request,
 * oldest first, while `sent` grows in the order of the calls.
 */
#pragma once
// An upload transport that answers from a script and keeps every request it was asked to send.

#include <deque>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "reports/upload/upload_transport.hpp"

namespace zuv::reports {

struct SentUpload {
    std::string url;
    std::string body;
    UploadHeaders headers;
};

class ScriptedTransport final : public UploadTransport {
public:
    void answer(UploadResponse response) { script_.push_back(std::move(response)); }
    void fail(std::string text) { script_.push_back(std::unexpected(std::move(text))); }

    std::expected<UploadResponse, std::string>
    post_upload_request(std::string_view url, std::string_view body,
                        const UploadHeaders& headers) override {
        // Recorded before the script is looked at, so a request without an answer is listed too.
        // The views are copied, as their text may be gone when the test reads them.
        sent.push_back({std::string(url), std::string(body), headers});
        if (script_.empty()) {
            return std::unexpected(std::string("no scripted answer"));
        }
        auto next = std::move(script_.front());
        script_.pop_front();
        return next;
    }

    std::vector<SentUpload> sent;

private:
    std::deque<std::expected<UploadResponse, std::string>> script_;
};

} // namespace zuv::reports
