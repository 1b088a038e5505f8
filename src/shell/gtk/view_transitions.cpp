/*
 * Finds two features by identifier in WebKit's feature list and switches them off in the given
 * settings.
 */
#include "shell/gtk/view_transitions.hpp"

#include <string_view>

#include "base/c_handle.hpp"

namespace zuv::shell::gtk {

void turn_off_view_transitions(WebKitSettings* settings) {
    // The features belong to the list, so the loop uses them while it is held.
    const CHandle<WebKitFeatureList, webkit_feature_list_unref> features(
        webkit_settings_get_all_features());
    // An engine that lacks either identifier is left as it is.
    for (gsize index = 0; index < webkit_feature_list_get_length(features.get()); ++index) {
        WebKitFeature* feature = webkit_feature_list_get(features.get(), index);
        const std::string_view name = webkit_feature_get_identifier(feature);
        // The transitions themselves, and those across documents, which build on them.
        if (name == "ViewTransitions" || name == "CrossDocumentViewTransitions") {
            webkit_settings_set_feature_enabled(settings, feature, FALSE);
        }
    }
}

} // namespace zuv::shell::gtk
