#pragma once
// The diagnostics mode's end: the page's report written to the diagnostics folder, then the
// application ends with the report's verdict.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/app_handle.hpp"

namespace zuv::app {

inline constexpr char diagnostics_off_text[] = "Tanılama modu kapalı.";
inline constexpr char smoke_report_file_name[] = "smoke-report.json";

// Without a diagnostics folder: diagnostics_off_text. Else creates the folder, writes the
// report there (pretty JSON, replacing an earlier one) and asks the application to end: 0
// when the report is an object whose "ok" is true, 1 otherwise. A failed folder creation or
// write is the system's text, and the application goes on.
[[nodiscard]] std::expected<void, std::string>
complete_smoke_run(const std::optional<std::filesystem::path>& diagnostics_dir,
                   const nlohmann::json& report, shell::AppHandle& app);

} // namespace zuv::app
