#pragma once
// IPv4 hosts as the URL standard reads them: up to four dot-separated numbers, each decimal,
// octal (a leading "0") or hexadecimal ("0x"), the last one filling the remaining bytes.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace zuv::url {

// Whether the host's last label (a trailing empty label aside) is a number, in which case the
// host must be an IPv4 address or the URL is invalid.
bool ends_in_number(std::string_view host);

// The address, or none when the text is not one of the numeric forms.
std::optional<std::uint32_t> parse_ipv4(std::string_view host);

// Dotted decimal, e.g. "127.0.0.1".
std::string format_ipv4(std::uint32_t address);

} // namespace zuv::url
