/*
 * Turns libsecret's asynchronous calls into blocking ones with a time limit, and keeps the key as
 * hexadecimal text. lookup and store each hand run_call a small starter; it runs the call on a
 * private main context and loops until the callback marks the shared CallState done or the give-up
 * timer fires. Afterwards the caller reads the password or the stored flag from that state. Both
 * use the same schema and attribute, which is how one finds what the other saved.
 */
#include "platform/secret_service_key_store.hpp"

#include <memory>
#include <string_view>

#include <libsecret/secret.h>
#include <sodium.h>

#include "base/c_handle.hpp"
#include "platform/glib_handles.hpp"
#include "platform/glib_user_data.hpp"

namespace zuv::platform {
namespace {

constexpr const char* purpose_attribute = "purpose";
constexpr const char* purpose_value = "user-data-key";
// After a cancellation the call normally ends at once; past this it is abandoned.
constexpr guint cancel_grace_ms = 1000;

// Value-initialising leaves the remaining attribute slots null, and the first null name ends the
// list.
SecretSchema make_key_schema() {
    SecretSchema schema{};
    schema.name = "com.zuvskills.desktop.UserKey";
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0] = {purpose_attribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
}

// One static object, so the pointer stays valid for a call still running after run_call has given
// up.
const SecretSchema* key_schema() {
    static const SecretSchema schema = make_key_schema();
    return &schema;
}

using Cancellable = GObjectPtr<GCancellable>;

// The result of one asynchronous call, shared with its callback: when the call is abandoned
// the callback may still run later and must find the state alive.
struct CallState {
    bool done = false;
    CHandle<gchar, secret_password_free> password;
    gboolean stored = FALSE;
    GErrorPtr error;
};
using SharedState = std::shared_ptr<CallState>;

// A private main context, the calling thread's default while it lives, so that the call's
// callbacks run here and nowhere else.
class PrivateContext {
public:
    PrivateContext() : context_(g_main_context_new()) {
        g_main_context_push_thread_default(context_.get());
    }
    PrivateContext(const PrivateContext&) = delete;
    PrivateContext& operator=(const PrivateContext&) = delete;
    // Must run on the thread that built the object, and before the member below drops its
    // reference.
    ~PrivateContext() { g_main_context_pop_thread_default(context_.get()); }
    GMainContext* get() const { return context_.get(); }

private:
    CHandle<GMainContext, g_main_context_unref> context_;
};

// Only asks for the end: the call still finishes through its callback, normally with
// G_IO_ERROR_CANCELLED, and that sets done.
gboolean cancel_call(gpointer cancellable) {
    g_cancellable_cancel(static_cast<GCancellable*>(cancellable));
    return G_SOURCE_REMOVE;
}

gboolean give_up(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// The ready callbacks run once per call and take their state back.
void on_lookup(GObject*, GAsyncResult* result, gpointer data) {
    const auto holder = take_user_data<SharedState>(data);
    CallState& state = **holder;
    GError* error = nullptr;
    // Null both for a missing entry and for a failure; only the error tells them apart.
    state.password.reset(secret_password_lookup_finish(result, &error));
    state.error.reset(error);
    state.done = true;
}

void on_store(GObject*, GAsyncResult* result, gpointer data) {
    const auto holder = take_user_data<SharedState>(data);
    CallState& state = **holder;
    GError* error = nullptr;
    state.stored = secret_password_store_finish(result, &error);
    state.error.reset(error);
    state.done = true;
}

// Starts a call with `start(cancellable, callback data)` and waits for it on a private
// context; past `timeout` it is cancelled, and past the grace period after that abandoned.
template <typename Start>
std::expected<SharedState, std::string> run_call(std::chrono::milliseconds timeout, Start start) {
    // Comes before start, because the call delivers its callback to the context that is the
    // thread's default when it begins.
    const PrivateContext context;
    const Cancellable cancellable(g_cancellable_new());
    auto state = std::make_shared<CallState>();
    // The callback gets a shared_ptr of its own, so the state has two owners from here on.
    start(cancellable.get(), give_to_one_shot(std::make_unique<SharedState>(state)));

    bool abandoned = false;
    const TimeoutSource cancel_timer(context.get(), static_cast<guint>(timeout.count()),
                                     cancel_call, cancellable.get());
    // With a timeout of 5000 ms the call is cancelled at 5000 ms and abandoned at 6000 ms.
    const TimeoutSource give_up_timer(
        context.get(), static_cast<guint>(timeout.count()) + cancel_grace_ms, give_up, &abandoned);
    // Each pass blocks until a source is ready; the give-up timer makes sure one comes. Callbacks
    // and timers run inside this call on this thread, so the flags need no lock.
    while (!state->done && !abandoned) {
        g_main_context_iteration(context.get(), TRUE);
    }
    if (!state->done) {
        return std::unexpected(std::string("the Secret Service did not answer"));
    }
    if (state->error) {
        if (g_error_matches(state->error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            return std::unexpected(std::string("the Secret Service did not answer in time"));
        }
        return std::unexpected(std::string("Secret Service: ") + state->error->message);
    }
    return state;
}

std::expected<UserKey, std::string> decode_key(std::string_view hex) {
    UserKey key{};
    std::size_t length = 0;
    // A key of n bytes needs exactly 2n digits; a character that is no hex digit makes the decoder
    // fail.
    if (hex.size() != key.size() * 2 ||
        sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length, nullptr) !=
            0 ||
        length != key.size()) {
        return std::unexpected(std::string("the Secret Service holds a damaged user key"));
    }
    return key;
}

} // namespace

std::expected<std::optional<UserKey>, std::string> SecretServiceKeyStore::lookup() const {
    auto state = run_call(timeout_, [](GCancellable* cancellable, gpointer data) {
        secret_password_lookup(key_schema(), cancellable, on_lookup, data, purpose_attribute,
                               purpose_value, nullptr);
    });
    if (!state) {
        return std::unexpected(state.error());
    }
    if (!(*state)->password) {
        return std::nullopt;
    }
    auto key = decode_key((*state)->password.get());
    if (!key) {
        return std::unexpected(key.error());
    }
    return *key;
}

std::expected<void, std::string> SecretServiceKeyStore::store(const UserKey& key) const {
    // Two digits per byte and the terminating null that sodium_bin2hex writes.
    std::array<char, UserKey{}.size() * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), key.data(), key.size());
    auto state = run_call(timeout_, [&hex](GCancellable* cancellable, gpointer data) {
        secret_password_store(key_schema(), SECRET_COLLECTION_DEFAULT, "ZUV skills user data key",
                              hex.data(), cancellable, on_store, data, purpose_attribute,
                              purpose_value, nullptr);
    });
    // Wiped before the result is looked at, so that the error returns pass through here too;
    // unlike a plain memset it is not optimised away.
    sodium_memzero(hex.data(), hex.size());
    if (!state) {
        return std::unexpected(state.error());
    }
    if (!(*state)->stored) {
        return std::unexpected(std::string("the Secret Service did not store the user key"));
    }
    return {};
}

} // namespace zuv::platform
