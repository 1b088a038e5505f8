#pragma once
// A change that is on disk (a rename or a replaced file) whose folder could not be flushed
// after it. It stands and is committed like any other, since every reader already sees it; only
// a power cut before the disk catches up could still undo it, and standard error says so.

#include <string_view>

namespace zuv::installer {

// Writes "ZUV skills could not flush a completed change to disk: " and `error` to standard
// error.
void report_unflushed_change(std::string_view error);

} // namespace zuv::installer
