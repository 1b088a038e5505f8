#pragma once
// IPv6 hosts as the URL standard reads and writes them: eight pieces of up to four hex digits,
// one "::" for a run of zero pieces, an IPv4 address in the last 32 bits; written in lower case
// with the first longest run of two or more zero pieces as "::".
//
//   format_ipv6(*parse_ipv6("::FFFF:1.2.3.4")) == "::ffff:102:304"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::url {

using Ipv6Address = std::array<std::uint16_t, 8>;

// The address written between the brackets, or none when the text is not one.
std::optional<Ipv6Address> parse_ipv6(std::string_view text);

// Without brackets.
std::string format_ipv6(const Ipv6Address& address);

} // namespace zuv::url
