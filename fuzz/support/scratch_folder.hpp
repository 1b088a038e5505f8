#pragma once
// A folder of a fuzz program's own for the files its target reads and writes: made once below
// /dev/shm (memory, so the many writes of a run cost little; $TMPDIR where there is none),
// removed when the program ends.

#include <filesystem>

namespace zuv::fuzz {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace zuv::fuzz
