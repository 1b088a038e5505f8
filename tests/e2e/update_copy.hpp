#pragma once
// A per-user copy of the built program in a temporary install folder, pointed at a fake site
// that serves the stub program and, once `offer_release()` was called, offers it in the release
// manifest, signed with a test key (until then the manifest says there is no update). The stub
// writes its command line to `marker()` when it starts in the copy's place.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program_fixture.hpp"
#include "support/fake_site/fake_site.hpp"
#include "support/update_signer/update_signer.hpp"

namespace zuv::testing {

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class UpdateCopy {
public:
    static constexpr char release_version[] = "99.0.0";

    // `download` sets how the site serves the stub (its bytes are filled in here).
    explicit UpdateCopy(AppDownload download = {})
        : program_(install_ / "zuv-skills"), stub_(read_bytes(built_program("zuv-update-stub"))) {
        std::filesystem::copy_file(built_program("zuv-skills"), program_);
        download.bytes = stub_;
        site_.set_app_download("zuv-skills-99.0.0", download);
    }

    void offer_release() {
        site_.set_app_release(
            200, nlohmann::json{{"version", release_version},
                                {"notes", "The stub release"},
                                {"url", site_.app_download_url("zuv-skills-99.0.0")},
                                {"signature", signer_.signature_setting(stub_, "version:99.0.0")}});
    }

    const std::filesystem::path& program() const { return program_; }
    const std::string& stub() const { return stub_; }
    FakeSite& site() { return site_; }
    const ProgramFolders& folders() const { return folders_; }
    std::filesystem::path marker() const { return folders_.root() / "stub-started.txt"; }

    // The copy's environment: a "user-binary" copy, the test key, the fake site as site and
    // release manifest, the stub's marker file.
    std::map<std::string, std::string> environment() const {
        std::map<std::string, std::string> environment = folders_.environment();
        environment["ZUV_PACKAGE_KIND"] = "user-binary";
        environment["ZUV_UPDATE_PUBKEY"] = signer_.public_key_setting();
        environment["ZUV_PEERS_JSON"] =
            nlohmann::json{{"site", site_.origin()},
                           {"updater", site_.origin() + "/app/latest.json"}}
                .dump();
        environment["ZUV_UPDATE_STUB_MARKER"] = marker().string();
        return environment;
    }

    // The stub started in the copy's place: its command line, one argument a line.
    std::vector<std::string> stub_command_line() const { return lines_of(read_bytes(marker())); }

private:
    UpdateSigner signer_{"test-update"};
    FakeSite site_;
    ProgramFolders folders_;
    TempDir install_;
    std::filesystem::path program_;
    std::string stub_;
};

} // namespace zuv::testing
