#pragma once
// A running copy of the program as far as the update commands see it: the headless shell, the
// dispatcher with the update commands, and the update state of an installed copy whose
// program file lives in a temporary install folder; the fake site offers releases signed by
// the tests' signer.

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_update/build_target.hpp"
#include "app_update/update_commands.hpp"
#include "app_update/update_state.hpp"
#include "app_update/update_test_support.hpp"
#include "dispatch/dispatcher.hpp"
#include "shell/headless/headless_shell.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/temp_dir.hpp"
#include "support/update_signer/update_signer.hpp"

namespace zuv::shell {
inline void PrintTo(const Answer& answer, std::ostream* out) {
    *out << (answer.ok ? "ok " : "rejected ") << answer.text;
}
} // namespace zuv::shell

namespace zuv::app_update::testing {

inline dispatch::CommandBindings update_bindings() {
    dispatch::CommandBindings bindings;
    bind_app_update_commands(bindings);
    return bindings;
}

// One start of the program: gone with the object, as a process ends.
struct RunningCopy {
    explicit RunningCopy(std::shared_ptr<AppUpdateState> started)
        : dispatcher(shell, update_bindings(), 4), state(std::move(started)) {
        shell.set_invoke_handler(dispatcher.handler());
        shell.states().manage(state);
    }

    shell::Answer call(const std::string& command) {
        return shell.invoke(command, shell::JsonArgs{"{}"}).get();
    }

    // The "app-update-progress" payloads sent so far.
    std::vector<nlohmann::json> progress() const {
        std::vector<nlohmann::json> payloads;
        for (const shell::EmittedEvent& event : shell.events()) {
            EXPECT_EQ(event.window, "main");
            EXPECT_EQ(event.event, "app-update-progress");
            payloads.push_back(nlohmann::json::parse(event.payload.text));
        }
        return payloads;
    }

    shell::HeadlessShell shell;
    dispatch::Dispatcher dispatcher;
    std::shared_ptr<AppUpdateState> state;
};

// A resolved answer of this text, members in the order written.
inline shell::Answer ok(const std::string& text) {
    return shell::Answer{.ok = true, .text = text};
}
inline shell::Answer refused(const std::string& text) {
    return shell::Answer{.ok = false, .text = nlohmann::json(text).dump()};
}

class UpdateCommands : public ::testing::Test {
protected:
    std::filesystem::path program_file() const { return install / "bin" / "zuv-skills"; }

    // A start of the installed copy on `running`; the program file holds `old_program`.
    std::unique_ptr<RunningCopy> start(const std::string& running = "0.8.3",
                                       std::vector<std::string> endpoints = {}) {
        if (!std::filesystem::exists(program_file())) {
            write_text(program_file(), old_program);
        }
        UpdateCopy copy = installed_copy(install / "bin");
        copy.manifestEndpoints = endpoints.empty()
                                     ? std::vector<std::string>{site.origin() + "/app/latest.json"}
                                     : std::move(endpoints);
        copy.publicKey = signer.public_key_setting();
        copy.arguments = {program_file().string(), "--started-as", "zuv skills"};
        return std::make_unique<RunningCopy>(
            load_update_state(data.path(), version(running), copy));
    }

    // A release of `version` whose program file is `bytes`, signed by `by` for `signed_for`.
    nlohmann::json release_manifest(const std::string& version, const std::string& bytes,
                                    const zuv::testing::UpdateSigner& by,
                                    const std::string& signed_for) {
        const std::string name = "zuv-skills-" + version;
        return {{"version", version},
                {"notes", "Release " + version},
                {"pub_date", "2026-12-10T09:00:00Z"},
                {"platforms",
                 {{std::string("linux-") + target_arch,
                   {{"url", site.app_download_url(name)},
                    {"signature", by.signature_setting(bytes, "version:" + signed_for)}}}}}};
    }

    // The fake site offers `version` with these bytes, properly signed.
    void offer(const std::string& version, const std::string& bytes,
               zuv::testing::AppDownload download = {}) {
        download.bytes = bytes;
        site.set_app_download("zuv-skills-" + version, std::move(download));
        site.set_app_release(200, release_manifest(version, bytes, signer, version));
    }

    std::size_t download_requests() const {
        std::size_t count = 0;
        for (const zuv::testing::LoggedRequest& request : site.requests()) {
            count += request.path().starts_with("/app/download/") ? 1 : 0;
        }
        return count;
    }

    std::string log() const { return read_text(data / "app-update.log"); }

    // The log's messages, without their times.
    std::vector<std::string> log_messages() const {
        std::vector<std::string> messages;
        std::istringstream lines(log());
        for (std::string line; std::getline(lines, line);) {
            messages.push_back(line.substr(line.find(' ') + 1));
        }
        return messages;
    }

    const std::string old_program = "#!/bin/sh\necho old program 0.8.3\n";
    const zuv::testing::UpdateSigner signer{"test-update"};
    zuv::testing::FakeSite site;
    zuv::testing::TempDir data;
    zuv::testing::TempDir install;
};

} // namespace zuv::app_update::testing
