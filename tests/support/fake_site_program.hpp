#pragma once
// zuv-fake-site, the fake site's own program, as tests start it: the origin it prints as its
// first line; and zuv-invoke running a script of calls against it.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.hpp"
#include "support/project_folders.hpp"

namespace zuv::testing {

// The first line of the program's output, once it is there (within ten seconds), or none.
inline std::optional<std::string> fake_site_origin(const ChildProcess& site) {
    std::string origin;
    const bool printed = eventually(
        [&] {
            const std::string out = site.standard_output();
            const std::size_t end = out.find('\n');
            origin = out.substr(0, end);
            return end != std::string::npos;
        },
        std::chrono::seconds(10));
    return printed ? std::optional<std::string>(origin) : std::nullopt;
}

// What a `zuv-invoke --script` run printed: its exit status (-1 when it did not end in time) and
// its output lines, answers and events in the order they came.
struct InvokedScript {
    int exit_status = -1;
    std::vector<nlohmann::json> lines;
    std::string output;
    std::string errors;

    // The answers alone, one for each call, without the events between them.
    std::vector<nlohmann::json> answers() const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : lines) {
            if (!line.contains("event")) {
                out.push_back(line);
            }
        }
        return out;
    }
};

// Runs the calls through the built zuv-invoke with home, data and configuration folders below
// `folder`, its site peer at `origin`.
inline InvokedScript invoke_script(const std::filesystem::path& folder, const std::string& origin,
                                   const nlohmann::json& calls,
                                   std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    std::filesystem::create_directories(folder / "home");
    std::ofstream(folder / "peers.json") << nlohmann::json{{"site", origin}}.dump();
    std::ofstream(folder / "script.json") << calls.dump();
    ChildProcess run(build_folder() / "zuv-invoke",
                     {"--home", (folder / "home").string(), "--data", (folder / "data").string(),
                      "--peers", (folder / "peers.json").string(), "--script",
                      (folder / "script.json").string()},
                     {{"XDG_CONFIG_HOME", (folder / "config").string()}}, folder);
    InvokedScript result;
    if (const auto status = run.wait_for_exit(limit)) {
        result.exit_status = *status;
    }
    result.output = run.standard_output();
    result.errors = run.standard_error();
    std::istringstream out(result.output);
    for (std::string line; std::getline(out, line);) {
        result.lines.push_back(nlohmann::json::parse(line));
    }
    return result;
}

} // namespace zuv::testing
