#include "storage/store.hpp"

#include "json/record.hpp"
#include "text/utf8_sequence.hpp"

namespace zuv::storage {

std::expected<Store, json::Error> read_store(std::string_view bytes) {
    return json::read<Store>(bytes, json::strict(store_max_depth));
}

std::expected<std::string, std::string> write_store(const Store& store) {
    for (const Installed& record : store.installed) {
        if (!text::is_well_formed_utf8(record.path)) {
            return std::unexpected(std::string("path contains invalid UTF-8 characters"));
        }
    }
    std::string out = json::dump(store, json::Style::pretty);
    // Every other text came from JSON or from the program; a file the reader would refuse is
    // never written.
    if (!text::is_well_formed_utf8(out)) {
        return std::unexpected(std::string("state contains invalid UTF-8 text"));
    }
    return out;
}

} // namespace zuv::storage
