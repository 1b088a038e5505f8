/*
 * Installs a small shell script as a desktop application and reads back the arguments it was
 * launched with. The constructor writes the script, its desktop file and the mimeapps.list that
 * makes it the default; programs started with environment() then find it through the XDG folders.
 * The script's record file is the only link back, so the readers parse it afresh at each call.
 */
#include "support/desktop_handlers.hpp"

#include "base/percent_decode.hpp"
#include "support/child_process.hpp"
#include "support/file_text.hpp"

namespace zuv::testing {
namespace {

// A word of a shell script or of a desktop file's Exec line, in double quotes.
std::string quoted(const std::string& text) {
    // Escapes the four characters that stay special inside double quotes: a$b becomes "a\$b" with
    // its quotes.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '$' || c == '`') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Ends each type with a semicolon, the last one too, as desktop file lists are written:
// "inode/directory;x-scheme-handler/https;".
std::string joined(const std::vector<std::string>& types) {
    std::string out;
    for (const std::string& type : types) {
        out += type + ";";
    }
    return out;
}

} // namespace

RecordingDesktopHandler::RecordingDesktopHandler(const std::filesystem::path& data_home,
                                                 const std::filesystem::path& config_home,
                                                 const std::vector<std::string>& types)
    : data_home_(data_home), config_home_(config_home) {
    const std::filesystem::path program = own_ / "record-arguments";
    const std::filesystem::path record = own_ / "arguments";
    // Each argument goes in one write, so a reader never sees half a line as whole.
    write_file(program, "#!/bin/sh\nfor argument in \"$@\"; do\n"
                        "    printf '%s\\n' \"$argument\" >> " +
                            quoted(record.string()) + "\ndone\n");
    // The script is launched by its path, so it needs the execute permission.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    write_file(data_home / "applications" / std::string(desktop_file_name),
               "[Desktop Entry]\nType=Application\nName=Recording handler\nNoDisplay=true\n"
               "Exec=" +
                   quoted(program.string()) + " %u\nMimeType=" + joined(types) + "\n");

    std::string defaults = "[Default Applications]\n";
    std::string added = "[Added Associations]\n";
    for (const std::string& type : types) {
        defaults += type + "=" + std::string(desktop_file_name) + "\n";
        added += type + "=" + std::string(desktop_file_name) + ";\n";
    }
    write_file(config_home / "mimeapps.list", defaults + "\n" + added);
}

std::map<std::string, std::string> RecordingDesktopHandler::environment() const {
    return {{"XDG_DATA_HOME", data_home_.string()}, {"XDG_CONFIG_HOME", config_home_.string()}};
}

std::vector<std::string> RecordingDesktopHandler::arguments() const {
    const std::string all = read_file(own_ / "arguments");
    std::vector<std::string> lines;
    // Takes only lines that end in a newline; a last piece without one is left for a later read.
    for (std::size_t start = 0, end = 0; (end = all.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(all.substr(start, end - start));
    }
    return lines;
}

std::vector<std::string>
RecordingDesktopHandler::wait_for_arguments(std::size_t count,
                                            std::chrono::milliseconds limit) const {
    // The outcome is ignored on purpose: the record is read again, so the result may hold fewer
    // than count after a time-out, or more.
    eventually([&] { return arguments().size() >= count; }, limit);
    return arguments();
}

std::optional<std::filesystem::path> opened_path(std::string_view argument) {
    // A plain path is taken literally, so a "%20" in it stays; only the URI form is decoded.
    if (argument.starts_with("/")) {
        return std::filesystem::path(argument);
    }
    constexpr std::string_view scheme = "file://";
    if (!argument.starts_with(scheme)) {
        return std::nullopt;
    }
    std::string_view rest = argument.substr(scheme.size());
    if (rest.starts_with("localhost/")) {
        // Drops the host but keeps the slash: "localhost/tmp/a%20b" leaves "/tmp/a%20b", decoded
        // below to "/tmp/a b". Any other host leaves no leading slash and gives nothing.
        rest.remove_prefix(std::string_view("localhost").size());
    }
    if (!rest.starts_with("/")) {
        return std::nullopt;
    }
    return std::filesystem::path(percent_decode(rest));
}

} // namespace zuv::testing
