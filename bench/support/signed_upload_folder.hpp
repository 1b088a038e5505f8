#pragma once
// What the upload benchmarks share: a transport that answers every request at once from
// memory, counting what it was sent, and a benchmark folder with the reports state and an
// installation identity sealed under a key file of its own.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include "platform/key_file_store.hpp"
#include "reports/identity.hpp"
#include "reports/reports_state.hpp"
#include "reports/upload/upload_transport.hpp"
#include "support/bench_folder.hpp"

namespace zuv::bench {

class AnswerAtOnce final : public reports::UploadTransport {
public:
    explicit AnswerAtOnce(std::string body = "{}") : body_(std::move(body)) {}

    std::expected<reports::UploadResponse, std::string>
    post_upload_request(std::string_view, std::string_view body,
                        const reports::UploadHeaders&) override {
        bytes += body.size();
        ++requests;
        return reports::UploadResponse{.status = 200, .retryAfter = std::nullopt, .body = body_};
    }

    std::size_t bytes = 0;
    std::size_t requests = 0;

private:
    std::string body_;
};

struct SignedUploadFolder {
    BenchFolder folder;
    platform::KeyFileStore keys{folder.path() / "config"};
    reports::ReportsState state = reports::init_reports_state(folder.home(), folder.data());

    // Seals the identity into the folder; false when that failed.
    bool seal_identity() {
        const reports::Credentials identity{.install = "0123456789abcdef0123456789abcdef",
                                            .secret = std::string(64, 'a')};
        return save_install_identity(state, identity, keys).has_value();
    }
};

} // namespace zuv::bench
