/*
 * Ends a diagnostics run in a fixed order: folder, report file, then exit. Each step returns its
 * error text at once, so the application is asked to exit only after the report has been written
 * and closed.
 */
#include "app/commands/smoke_report.hpp"

#include <system_error>

#include "json/writer.hpp"
#include "platform/durable_file.hpp"

namespace zuv::app {
namespace {

bool report_passed(const nlohmann::json& report) {
    if (!report.is_object()) {
        return false;
    }
    const auto ok = report.find("ok");
    // The type test must come before get<bool>(), which throws on another type; "ok": 1 or "ok":
    // "true" therefore counts as failed.
    return ok != report.end() && ok->is_boolean() && ok->get<bool>();
}

std::expected<void, std::string> write_report(const std::filesystem::path& file,
                                              const nlohmann::json& report) {
    std::string text;
    json::Writer writer(text, json::Style::pretty);
    writer.value(report);

    auto out = platform::DurableFile::open_truncated(file, 0644);
    if (!out) {
        return std::unexpected(out.error().message());
    }
    if (auto written = out->write_all(text); !written) {
        return std::unexpected(written.error().message());
    }
    // Closing can still report a failed write, so its result is checked like the others.
    if (auto closed = out->close(); !closed) {
        return std::unexpected(closed.error().message());
    }
    return {};
}

} // namespace

std::expected<void, std::string>
complete_smoke_run(const std::optional<std::filesystem::path>& diagnostics_dir,
                   const nlohmann::json& report, shell::AppHandle& app) {
    if (!diagnostics_dir) {
        return std::unexpected(diagnostics_off_text);
    }
    std::error_code error;
    // A folder that already exists is no error, so repeated runs pass this step.
    std::filesystem::create_directories(*diagnostics_dir, error);
    if (error) {
        return std::unexpected(error.message());
    }
    if (auto written = write_report(*diagnostics_dir / smoke_report_file_name, report); !written) {
        return written;
    }
    app.exit(report_passed(report) ? 0 : 1);
    return {};
}

} // namespace zuv::app
