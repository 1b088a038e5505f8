/*
 * Checks that an object handed to GLib as a raw pointer is destroyed exactly once, however its use
 * ends. For a repeating source, the pointer goes in together with a destroy function that GLib
 * calls when the source goes away, whether or not the callback ran. A one-shot callback has no
 * such function and takes ownership back itself. The counters outlive the tracked object, so they
 * can be read after its end.
 */
#include <memory>

#include <gtest/gtest.h>

#include <glib.h>

#include "base/c_handle.hpp"
#include "platform/glib_user_data.hpp"

namespace zuv::platform {
namespace {

// Counts its callback runs and its destruction in counters the test owns.
struct Tracked {
    int* runs;
    int* destroyed;
    ~Tracked() { ++*destroyed; }
};

// G_SOURCE_REMOVE makes GLib destroy the source after this one run, and with it the user data.
gboolean run_once(gpointer data) {
    ++*static_cast<Tracked*>(data)->runs;
    return G_SOURCE_REMOVE;
}

// A main context of the test's own, with an idle source on it that carries a Tracked.
class GlibUserData : public ::testing::Test {
protected:
    // The local handle drops its reference on return; from then on the context's own reference,
    // taken by the attach, keeps the source alive.
    void attach_idle_source() {
        const auto [data, destroy] = give_user_data(std::make_unique<Tracked>(&runs, &destroyed));
        const CHandle<GSource, g_source_unref> source(g_idle_source_new());
        g_source_set_callback(source.get(), run_once, data, destroy);
        g_source_attach(source.get(), context.get());
    }

    // The counters are declared before the context, so they are destroyed after it: a source still
    // attached at that point frees its Tracked, which writes to them.
    int runs = 0;
    int destroyed = 0;
    CHandle<GMainContext, g_main_context_unref> context{g_main_context_new()};
};

TEST_F(GlibUserData, FreedOnceAfterItsCallbackRan) {
    attach_idle_source();
    EXPECT_EQ(destroyed, 0);
    // FALSE keeps the iteration from blocking, so the loop ends instead of hanging if nothing is
    // ready to run.
    while (runs == 0 && g_main_context_iteration(context.get(), FALSE)) {
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(destroyed, 1);
    context.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(GlibUserData, FreedOnceWhenItsSourceGoesUnrun) {
    attach_idle_source();
    // Dropping the last reference to the context destroys the sources still attached to it, though
    // none was ever run.
    context.reset();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(GlibUserData, AOneShotCallbackTakesItBack) {
    // No destroy function comes with this pointer, so the object would leak if the callback did
    // not take it back.
    gpointer data = give_to_one_shot(std::make_unique<Tracked>(&runs, &destroyed));
    EXPECT_EQ(destroyed, 0);
    {
        const std::unique_ptr<Tracked> taken = take_user_data<Tracked>(data);
        EXPECT_EQ(taken.get(), data);
    }
    EXPECT_EQ(destroyed, 1);
}

} // namespace
} // namespace zuv::platform
