#include "shell/gtk/speculative_connections.hpp"

#include <algorithm>
#include <string_view>

#include "base/c_handle.hpp"

namespace zuv::shell::gtk {
namespace {

// The engine's features, by identifier. "LinkPreconnect" also decides the connection opened
// as a link is followed.
constexpr std::string_view ahead_of_need[] = {
    "LinkPreconnect",
    "LinkPreconnectEarlyHints",
    "LinkDNSPrefetch",
    "LinkPrefetch",
};

} // namespace

void open_no_connections_ahead(WebKitSettings* settings) {
    const CHandle<WebKitFeatureList, webkit_feature_list_unref> features(
        webkit_settings_get_all_features());
    for (gsize i = 0; i < webkit_feature_list_get_length(features.get()); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features.get(), i);
        const char* identifier = webkit_feature_get_identifier(feature);
        if (identifier != nullptr &&
            std::ranges::find(ahead_of_need, identifier) != std::ranges::end(ahead_of_need)) {
            webkit_settings_set_feature_enabled(settings, feature, FALSE);
        }
    }
    // Set by name, as its setter is marked deprecated: an engine that still reads it resolves
    // no link host ahead.
    g_object_set(settings, "enable-dns-prefetching", FALSE, nullptr);
}

} // namespace zuv::shell::gtk
