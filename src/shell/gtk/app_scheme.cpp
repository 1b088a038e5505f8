/*
 * Answers requests on the application's scheme from the embedded assets. register_app_scheme gives
 * WebKit the handler with the context as its user data; handle_request looks up the path, wraps
 * the body in a stream without copying it, and finishes the request with status, type and headers.
 * A path that yields no asset finishes with an error instead.
 */
#include "shell/gtk/app_scheme.hpp"

#include <cstddef>
#include <memory>
#include <string>

#include <libsoup/soup.h>

#include "base/startup_mark.hpp"
#include "platform/glib_handles.hpp"
#include "platform/glib_user_data.hpp"
#include "shell/asset_response.hpp"

namespace zuv::shell::gtk {
namespace {

void answer_not_found(WebKitURISchemeRequest* request) {
    // The request does not take over the error, so the handle frees it on return.
    const platform::GErrorPtr error(
        g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such asset"));
    webkit_uri_scheme_request_finish_error(request, error.get());
}

void handle_request(WebKitURISchemeRequest* request, gpointer user_data) {
    const auto& context = *static_cast<const config::AppContext*>(user_data);
    const char* path = webkit_uri_scheme_request_get_path(request);
#ifdef ZUV_TEST_HOOKS
    startup_mark(std::string("request ") + (path != nullptr ? path : "/"));
#endif
    // A null path is treated as the root.
    auto response = respond_to_asset_request(context, path != nullptr ? path : "/");
    if (!response) {
        answer_not_found(request);
        return;
    }
    // The bytes own the body, so the stream reads it in place.
    auto body = std::make_unique<std::string>(std::move(response->body));
    // Pointer and size are read before the owner is given away. The string object stays at its
    // place on the heap, so the pointer holds even for a short text kept inside the object itself.
    const char* const body_bytes = body->data();
    const std::size_t body_size = body->size();
    const auto [data, destroy] = platform::give_user_data(std::move(body));
    // destroy frees the string when the last reference to the bytes goes. The stream holds its own
    // reference, so the handles here may drop theirs as the function returns.
    const platform::GBytesPtr bytes(
        g_bytes_new_with_free_func(body_bytes, body_size, destroy, data));
    const platform::GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_bytes(bytes.get()));
    const platform::GObjectPtr<WebKitURISchemeResponse> answer(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(body_size)));
    webkit_uri_scheme_response_set_status(answer.get(), 200, "OK");
    webkit_uri_scheme_response_set_content_type(answer.get(), response->content_type.c_str());
    // The response takes over the headers.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    if (response->content_security_policy) {
        soup_message_headers_append(headers, "Content-Security-Policy",
                                    response->content_security_policy->c_str());
    }
    webkit_uri_scheme_response_set_http_headers(answer.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

} // namespace

void register_app_scheme(WebKitWebContext* web_context, const config::AppContext& context) {
    const std::string scheme(config::app_scheme);
    // The cast only fits the gpointer parameter; handle_request reads the context as const again.
    // No destroy function is given, so WebKit never frees it.
    webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), &handle_request,
                                           const_cast<config::AppContext*>(&context), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

} // namespace zuv::shell::gtk
