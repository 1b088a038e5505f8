// The main process's memory over many task commands: `overview` called 1,000 times, one after
// another as the page does, through the program's own setup and dispatcher (the headless
// shell; the task pool is the program's). Prints the peak resident size after the first call
// and after the last, and their ratio. Target: the peak after 1,000 calls within 10 % of the
// peak after one.

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/headless_app.hpp"
#include "support/process_memory.hpp"

namespace {

constexpr int calls = 1000;

std::filesystem::path fresh_folder(const char* name) {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zuv-bench-" + std::string(name) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main() {
    const auto home = fresh_folder("home");
    const auto data = fresh_folder("data");
    int status = 0;
    {
        zuv::app::HeadlessApp app;
        if (auto ready = app.setup({.home = home, .data_dir = data}); !ready) {
            std::fprintf(stderr, "setup failed: %s\n", ready.error().c_str());
            return 1;
        }
        if (!app.call("overview").ok) {
            std::fprintf(stderr, "overview failed\n");
            return 1;
        }
        const std::size_t after_one = zuv::bench::status_bytes("VmHWM:");
        for (int i = 1; i < calls; ++i) {
            if (!app.call("overview").ok) {
                std::fprintf(stderr, "overview failed at call %d\n", i + 1);
                return 1;
            }
        }
        const std::size_t after_all = zuv::bench::status_bytes("VmHWM:");
        const double ratio = static_cast<double>(after_all) / static_cast<double>(after_one);
        std::printf("overview peak after 1 call:     %.1f MiB\n", mib(after_one));
        std::printf("overview peak after %d calls: %.1f MiB\n", calls, mib(after_all));
        std::printf("resident now:                   %.1f MiB\n",
                    mib(zuv::bench::status_bytes("VmRSS:")));
        std::printf("ratio %.3f (target <= 1.10): %s\n", ratio, ratio <= 1.10 ? "met" : "MISSED");
        status = ratio <= 1.10 ? 0 : 3;
    }
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(data);
    return status;
}
