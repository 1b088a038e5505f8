#pragma once
// The staging folder of one install: a fresh ".zuv-stage-" folder in an agent's skills folder,
// removed with everything in it when the object goes out of scope unless it was moved away.

#include <expected>
#include <filesystem>
#include <string>

namespace zuv::installer {

class StagingFolder {
public:
    // ".zuv-stage-" and six random letters and digits inside `skills`; the system's text when
    // it cannot be made.
    [[nodiscard]] static std::expected<StagingFolder, std::string>
    create(const std::filesystem::path& skills);

    StagingFolder(StagingFolder&& other) noexcept;
    StagingFolder& operator=(StagingFolder&&) = delete;
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    // Removes the folder when it is still there; a failure to remove it is passed over (the
    // leftover sweep of a later start takes it).
    ~StagingFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    explicit StagingFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

} // namespace zuv::installer
