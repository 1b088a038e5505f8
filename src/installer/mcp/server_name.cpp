// The server name from the item id's digest.

#include "installer/mcp/server_name.hpp"

#include "installer/fingerprint/content_digest.hpp"

namespace zuv::installer {

std::string mcp_server_name(std::string_view item_id) {
    return "zuv-" + sha256_hex(item_id).substr(0, 16);
}

} // namespace zuv::installer
