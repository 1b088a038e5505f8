#pragma once
// The benchmark commands through the dispatcher of the headless harness, after the program's
// setup, with the fake site on 127.0.0.1 as the site.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "benchmark/bindings.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"

namespace zuv::benchmark::testing {

inline dispatch::CommandBindings benchmark_bindings() {
    dispatch::CommandBindings bindings;
    bind_benchmark_commands(bindings);
    return bindings;
}

// A command's answer: the value it resolved with, or the text it was refused with.
struct Outcome {
    bool ok = false;
    nlohmann::json value; // when ok (its objects sorted by key)
    std::string refusal;  // when not
    std::string text;     // the answer as written

    static Outcome of(const shell::Answer& answer) {
        const nlohmann::json value = nlohmann::json::parse(answer.text);
        if (answer.ok) {
            return {.ok = true, .value = value, .refusal = {}, .text = answer.text};
        }
        return {.ok = false,
                .value = nullptr,
                .refusal = value.get<std::string>(),
                .text = answer.text};
    }
};

class BenchmarkCommands : public ::testing::Test {
protected:
    void SetUp() override {
        auto peers = config::build_peer_config();
        peers.site = site.origin();
        const auto ready =
            app.setup({.home = home.path(), .data_dir = data.path(), .peers = peers});
        ASSERT_TRUE(ready) << ready.error();
    }

    Outcome read_benchmark(const nlohmann::json& query) {
        return Outcome::of(app.call("read_benchmark", {{"query", query}}));
    }
    Outcome call(const std::string& command) { return Outcome::of(app.call(command)); }

    // The targets (path and query) of the requests of the benchmark resource, in order.
    std::vector<std::string> benchmark_targets() const {
        std::vector<std::string> targets;
        for (const std::string& target : site.targets()) {
            if (target.starts_with("/api/benchmark")) {
                targets.push_back(target);
            }
        }
        return targets;
    }

    // The next answer of the benchmark resource.
    void force_body(std::string body, int status = 200) {
        site.force("/api/benchmark", {.status = status, .body = std::move(body)});
    }

    zuv::testing::FakeSite site;
    zuv::testing::TempDir home;
    zuv::testing::TempDir data;
    app::HeadlessApp app{benchmark_bindings()};
};

} // namespace zuv::benchmark::testing
