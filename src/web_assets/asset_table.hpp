#pragma once
// The embedded web interface: every built file keyed "/path", Brotli-compressed except the
// files whose format is compressed already (fonts, PNG images), which are stored as they are.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::web_assets {

enum class Storage : unsigned char { brotli, raw };

struct StoredAsset {
    std::string_view key;
    std::span<const unsigned char> stored; // one Brotli stream, or the plain bytes when raw
    Storage storage = Storage::brotli;
};

struct PageHashes {
    std::string_view page;
    std::span<const std::string_view> hashes;
};

// Sorted by key; script hashes are "'sha256-<base64>'", one per JavaScript asset.
struct AssetTable {
    std::span<const StoredAsset> assets;
    std::span<const std::string_view> script_hashes;
    std::span<const PageHashes> page_hashes;
};

// The table packed from the built interface at build time.
const AssetTable& embedded_asset_table();

// The file's plain bytes; nothing when the key is absent or its stream does not decompress.
std::optional<std::string> asset_get(const AssetTable& table, std::string_view key);

// Every key with its stored content (still compressed, unless stored raw).
std::span<const StoredAsset> asset_list(const AssetTable& table);

// The global script hashes followed by the page's own entry (nothing more without one).
std::vector<std::string_view> asset_page_hashes(const AssetTable& table, std::string_view page);

} // namespace zuv::web_assets
