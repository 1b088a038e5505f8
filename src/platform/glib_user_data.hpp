#pragma once
// Objects handed to GLib as the user data of a callback. The object leaves its std::unique_ptr
// only for GLib: either GLib frees it through the destroy notify given with it, or a callback
// that runs exactly once takes it back.

#include <memory>

#include <glib.h>

namespace zuv::platform {

// The user data of a call that also takes a GDestroyNotify.
struct OwnedUserData {
    gpointer data;
    GDestroyNotify destroy;
};

// Takes the object back from its raw user data pointer.
template <class T>
std::unique_ptr<T> take_user_data(gpointer data) {
    return std::unique_ptr<T>(static_cast<T*>(data));
}

// The GDestroyNotify of an object given with give_user_data.
template <class T>
void free_user_data(gpointer data) {
    take_user_data<T>(data);
}

// For calls with a destroy notify: GLib frees the object, once, when it is done with it.
template <class T>
OwnedUserData give_user_data(std::unique_ptr<T> object) {
    return {object.release(), &free_user_data<T>};
}

// For a callback that runs exactly once and has no destroy notify (an async call's ready
// callback): the callback takes the object back with take_user_data.
template <class T>
gpointer give_to_one_shot(std::unique_ptr<T> object) {
    return object.release();
}

} // namespace zuv::platform
