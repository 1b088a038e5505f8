/*
 * Finds embedded files by key, hands back their plain bytes, and gathers the script hashes that
 * apply to a page. A lookup is a binary search, so the table's assets must be sorted by key; the
 * bytes found are then copied out as they are or run through the Brotli decoder. File contents
 * come back as a fresh string, while the asset list and the hashes are views that must not outlive
 * the table's data.
 */
#include "web_assets/asset_table.hpp"

#include <algorithm>
#include <memory>

#include <brotli/decode.h>

namespace zuv::web_assets {
namespace {

constexpr size_t decode_step = 4096;

std::optional<std::string> brotli_decompress(std::span<const unsigned char> stored) {
    using State = std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)>;
    State state(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr),
                &BrotliDecoderDestroyInstance);
    if (!state) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(stored.size());
    const uint8_t* next_in = stored.data();
    size_t available_in = stored.size();
    for (;;) {
        const size_t used = out.size();
        // The buffer grows by one step before each call and is then cut back to what was written.
        // For 5000 bytes of output, a first pass that fills its 4096 leads to a second that writes
        // 904, and 8192 is cut to 5000. The write pointer is taken anew each time because resizing
        // may move the buffer.
        out.resize(used + decode_step);
        uint8_t* next_out = reinterpret_cast<uint8_t*>(out.data()) + used;
        size_t available_out = decode_step;
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        out.resize(used + decode_step - available_out);
        if (result == BROTLI_DECODER_RESULT_SUCCESS) {
            // Bytes left over after the end of the stream count as damage, so the whole result is
            // refused.
            return available_in == 0 ? std::optional(std::move(out)) : std::nullopt;
        }
        if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
            return std::nullopt; // an error, or a stream cut short
        }
    }
}

const StoredAsset* find_asset(const AssetTable& table, std::string_view key) {
    const auto it = std::lower_bound(
        table.assets.begin(), table.assets.end(), key,
        [](const StoredAsset& asset, std::string_view wanted) { return asset.key < wanted; });
    // lower_bound gives the first key that is not less than the wanted one, which may be a
    // different key.
    if (it == table.assets.end() || it->key != key) {
        return nullptr;
    }
    return &*it;
}

} // namespace

std::optional<std::string> asset_get(const AssetTable& table, std::string_view key) {
    const StoredAsset* asset = find_asset(table, key);
    if (asset == nullptr) {
        return std::nullopt;
    }
    if (asset->storage == Storage::raw) {
        return std::string(reinterpret_cast<const char*>(asset->stored.data()),
                           asset->stored.size());
    }
    return brotli_decompress(asset->stored);
}

std::span<const StoredAsset> asset_list(const AssetTable& table) {
    return table.assets;
}

std::vector<std::string_view> asset_page_hashes(const AssetTable& table, std::string_view page) {
    std::vector<std::string_view> hashes(table.script_hashes.begin(), table.script_hashes.end());
    for (const PageHashes& entry : table.page_hashes) {
        if (entry.page == page) {
            hashes.insert(hashes.end(), entry.hashes.begin(), entry.hashes.end());
        }
    }
    return hashes;
}

} // namespace zuv::web_assets
