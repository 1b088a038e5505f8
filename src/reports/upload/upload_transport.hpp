#pragma once
// The one way the reports send to the site: registration, the report upload and the
// measurement sync each POST a JSON body through an UploadTransport, and the upload client
// below is the program's one implementation of it (the tests script their own).

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "http/client.hpp"

namespace zuv::reports {

// The most of an answer body that is kept; the rest is not read.
inline constexpr std::size_t upload_body_limit = 65'536;

struct UploadResponse {
    std::uint16_t status = 0;
    std::optional<std::uint64_t> retryAfter; // whole seconds, when the header is a plain number
    std::string body;                        // at most upload_body_limit bytes
};

using UploadHeaders = std::vector<std::pair<std::string, std::string>>;

class UploadTransport {
public:
    virtual ~UploadTransport() = default;
    // One POST of `body` with Content-Type "application/json" and then `headers` in order; the
    // answer whatever its status, or the failure's text.
    [[nodiscard]] virtual std::expected<UploadResponse, std::string>
    post_upload_request(std::string_view url, std::string_view body,
                        const UploadHeaders& headers) = 0;
};

// A `retry-after` value as whole seconds: visible ASCII, an optional "+" and then only decimal
// digits that fit 64 bits; anything else (a date, a negative number, a lone sign) is none.
std::optional<std::uint64_t> read_retry_after(std::string_view value);

// The site's upload client: 5 s to connect, 20 s in all, the program's user agent, redirects
// answered as they are, plain http only where the site address allows it.
class UploadClient final : public UploadTransport {
public:
    UploadClient(http::HttpClient client, std::string base_url, std::string host);

    [[nodiscard]] std::expected<UploadResponse, std::string>
    post_upload_request(std::string_view url, std::string_view body,
                        const UploadHeaders& headers) override;

    // The site's base URL without a trailing "/", and its host as the failure texts name it.
    const std::string& base_url() const { return base_url_; }
    const std::string& host() const { return host_; }

private:
    http::HttpClient client_;
    std::string base_url_;
    std::string host_;
};

// The client for the configured site setting, or the HTTP library's text.
[[nodiscard]] std::expected<UploadClient, std::string>
build_upload_client(std::string_view site_setting);

// The host part of a site base URL; empty when it does not parse.
std::string site_host_of(std::string_view base_url);

} // namespace zuv::reports
