/*
 * Finds the asset that answers a request path and names its content type. The path is first made
 * into a key that starts with "/", then that key and a few variants are looked up in the table.
 * FoundAsset carries the key that matched, so the suffix checks can work on it and not on the path
 * requested.
 */
#include "web_assets/asset_request.hpp"

#include <array>
#include <utility>

#include "base/percent_decode.hpp"

namespace zuv::web_assets {
namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

} // namespace

std::string request_path_to_key(std::string_view request_path) {
    if (!request_path.empty() && request_path.back() == '/') {
        request_path.remove_suffix(1);
    }
    // Decoding comes before the split, so "/a%2Fb" gives the key "/a/b".
    std::string path = percent_decode(request_path);
    if (path.empty()) {
        path = "index.html";
    } else if (path.front() == '/') {
        path.erase(0, 1);
    }
    std::string key;
    size_t start = 0;
    // With no separator left, end is the size and start passes it, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string_view component(path.data() + start, end - start);
        if (!component.empty() && component != ".") {
            key += '/';
            key += component;
        }
        start = end + 1;
    }
    // A path such as "//" leaves no component.
    return key.empty() ? std::string("/") : key;
}

std::optional<FoundAsset> find_requested_asset(const AssetTable& table,
                                               std::string_view request_path) {
    const std::string key = request_path_to_key(request_path);
    // Tried in order, the exact key first. The last candidate answers every unmatched path, so
    // none is returned only when the table lacks "/index.html".
    const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html",
                                                   std::string("/index.html")};
    for (const std::string& candidate : candidates) {
        if (auto body = asset_get(table, candidate)) {
            return FoundAsset{candidate, std::move(*body)};
        }
    }
    return std::nullopt;
}

std::string_view content_type_for_key(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> types[] = {
        {".html", "text/html"},   {".js", "text/javascript"},    {".mjs", "text/javascript"},
        {".css", "text/css"},     {".json", "application/json"}, {".svg", "image/svg+xml"},
        {".png", "image/png"},    {".woff2", "font/woff2"},      {".woff", "font/woff"},
        {".ico", "image/x-icon"}, {".txt", "text/plain"},
    };
    // The dot is part of each suffix, so ".js" does not match "a.mjs". Case counts.
    for (const auto& [suffix, type] : types) {
        if (ends_with(key, suffix)) {
            return type;
        }
    }
    return "application/octet-stream";
}

bool is_html_key(std::string_view key) {
    return ends_with(key, ".html");
}

} // namespace zuv::web_assets
