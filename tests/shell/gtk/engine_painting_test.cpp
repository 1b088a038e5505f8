// How the engine is asked to paint: on the CPU where the DRI device folder holds no render node
// (the engine's GL would be the software rasterizer), as the engine chooses where one is, and
// as the environment says when it says anything.

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/gtk/engine_painting.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace zuv::shell::gtk {
namespace {

constexpr char cpu_painting[] = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

struct DeviceCase {
    const char* what;
    std::vector<const char*> devices; // files made in the folder; nullptr: no folder at all
    bool render_node;
};

class EngineDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(EngineDevices, FindARenderNodeOnlyWhereOneIs) {
    const DeviceCase& given = GetParam();
    testing::TempDir root;
    const auto folder = root / "dri";
    if (given.devices.empty() || given.devices.front() != nullptr) {
        std::filesystem::create_directories(folder);
        for (const char* name : given.devices) {
            std::ofstream(folder / name) << "";
        }
    }
    EXPECT_EQ(has_usable_render_node(folder), given.render_node) << given.what;

    const testing::ScopedEnv unset(cpu_painting, std::nullopt);
    paint_on_cpu_without_gpu(folder);
    const char* chosen = std::getenv(cpu_painting);
    if (given.render_node) {
        EXPECT_EQ(chosen, nullptr) << given.what;
    } else {
        ASSERT_NE(chosen, nullptr) << given.what;
        EXPECT_STREQ(chosen, "1") << given.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, EngineDevices,
    ::testing::Values(DeviceCase{"no device folder", {nullptr}, false},
                      DeviceCase{"an empty device folder", {}, false},
                      DeviceCase{"a card but no render node", {"card0"}, false},
                      DeviceCase{"a render node", {"card0", "renderD128"}, true}));

TEST(EnginePainting, KeepsWhatTheEnvironmentSays) {
    testing::TempDir root;
    for (const char* given : {"0", "1"}) {
        const testing::ScopedEnv set(cpu_painting, std::string(given));
        paint_on_cpu_without_gpu(root / "no-devices");
        EXPECT_STREQ(std::getenv(cpu_painting), given);
    }
}

} // namespace
} // namespace zuv::shell::gtk
