#pragma once
// SHA-256 digests as the installer writes them: 64 lower-case hexadecimal characters.

#include <string>
#include <string_view>

namespace zuv::installer {

std::string sha256_hex(std::string_view bytes);

} // namespace zuv::installer
