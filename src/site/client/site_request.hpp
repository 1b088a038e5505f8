#pragma once
// The request core: every request to the site's API goes through send_site_request or
// upload_site_bytes. Each builds the headers (Accept, Content-Type with a body, Origin for all
// but GET, the session cookie when signed in, in this order), sends once through the site's
// HTTP client, applies the reply's session cookies whatever its status, and answers a reply of
// status 200 to 299 or the SiteError of everything else. Blocking: command jobs call it from
// the pool, never the window thread.
//
// A path is relative to the base URL, without a leading "/", and may carry a query; the caller
// builds and checks it (an id from outside goes in percent-encoded as one segment).

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "site/client/json_body.hpp"
#include "site/client/site_client.hpp"
#include "site/client/site_error.hpp"
#include "site/client/site_response.hpp"

namespace zuv::site {

// The body limit of the POST wrappers and of most commands with a JSON body.
inline constexpr std::size_t standard_body_limit = 16 * 1024;

// A body whose encoding fails is `internal` "encode"; one longer than `body_limit` encoded
// bytes is `tooLarge` and nothing is sent. A time-out is `timeout`, any other failure to send
// or read `offline`. An `unauthenticated` answer to a request sent with a session forgets that
// session, unless another one was stored meanwhile. At most `reply_limit` bytes of the reply's
// body are read (never more than reply_body_limit); the reply's `body_cut` tells that more came.
[[nodiscard]] std::expected<SiteResponse, SiteError>
send_site_request(SiteClient& client, RequestMethod method, std::string_view path,
                  const JsonBody& body, std::size_t body_limit, CodeFieldTable table,
                  std::size_t reply_limit = reply_body_limit);

// POSTs the bytes as they are (no limit here) with the given content type; a site code
// "gorsel" belongs to the field "image".
[[nodiscard]] std::expected<SiteResponse, SiteError>
upload_site_bytes(SiteClient& client, std::string_view path, std::string_view content_type,
                  std::string bytes);

} // namespace zuv::site
