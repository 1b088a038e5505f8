#pragma once
// The one rule for the scheme of an address a client sends requests to: https, or plain http
// to a loopback host in a build with the test hooks, where the fake peers of the tests listen.
// The shipped build speaks https alone, so a setting of another scheme is never reached in the
// clear.
//
//   const auto url = zuv::url::parse_url(text);
//   if (!url || !zuv::url::transport_allowed(*url)) return refused;

#include "url/url.hpp"

namespace zuv::url {

// 127.0.0.0/8, [::1] or "localhost".
bool is_loopback_host(const Url& url);

// "https"; or "http" to a loopback host, in a test build only.
bool transport_allowed(const Url& url);

} // namespace zuv::url
