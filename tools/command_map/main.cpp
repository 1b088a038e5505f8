// zuv-command-map OUTPUT: writes the interface's command map, a TypeScript module that gives
// every command of the program's table with the subsystem that answers it, how it fails and
// its argument keys in declared order. The file is rewritten only when its text changes, so
// the web build that reads it does not run again for nothing.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "dispatch/command_table.hpp"

namespace {

using zuv::dispatch::CommandEntry;
using zuv::dispatch::ErrorForm;
using zuv::dispatch::Subsystem;

std::string_view subsystem_name(Subsystem subsystem) {
    switch (subsystem) {
    case Subsystem::app:
        return "app";
    case Subsystem::catalog:
        return "catalog";
    case Subsystem::agents:
        return "agents";
    case Subsystem::installer:
        return "installer";
    case Subsystem::source:
        return "source";
    case Subsystem::reports:
        return "reports";
    case Subsystem::measurement:
        return "measurement";
    case Subsystem::app_update:
        return "app_update";
    case Subsystem::site_account:
        return "site_account";
    case Subsystem::site_people:
        return "site_people";
    case Subsystem::site_messages:
        return "site_messages";
    case Subsystem::site_communities:
        return "site_communities";
    case Subsystem::site_discussions:
        return "site_discussions";
    case Subsystem::site_manage:
        return "site_manage";
    case Subsystem::site_official:
        return "site_official";
    case Subsystem::site_support:
        return "site_support";
    case Subsystem::site_market:
        return "site_market";
    }
    return "unknown";
}

std::string_view error_form_name(ErrorForm errors) {
    switch (errors) {
    case ErrorForm::text:
        return "text";
    case ErrorForm::site_error:
        return "site_error";
    case ErrorForm::none:
        return "none";
    }
    return "unknown";
}

// A TypeScript string literal; the table holds plain ASCII names, but nothing else breaks it.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '\'';
    return out;
}

std::string command_line(const CommandEntry& entry) {
    std::string keys;
    for (const std::string_view key : entry.keys.view()) {
        keys += keys.empty() ? "" : ", ";
        keys += quoted(key);
    }
    std::string line = "  ";
    line += quoted(entry.name);
    line += ": { subsystem: ";
    line += quoted(subsystem_name(entry.subsystem));
    line += "; errors: ";
    line += quoted(error_form_name(entry.errors));
    line += "; keys: readonly [";
    line += keys;
    line += "] };\n";
    return line;
}

std::string command_map_module() {
    std::string text =
        "// Generated at build time by tools/command_map from the program's command table\n"
        "// (src/dispatch/command_table.hpp); do not edit. Every command with the subsystem that\n"
        "// answers it, how it fails (a text, a site error object or never) and its argument keys\n"
        "// in declared order. The command-call layer types its calls with it "
        "(src/ipc/commands.ts).\n"
        "export interface CommandMap {\n";
    for (const CommandEntry& entry : zuv::dispatch::command_table()) {
        text += command_line(entry);
    }
    text += "}\n";
    return text;
}

bool holds_text(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream current;
    current << in.rdbuf();
    return current.str() == text;
}

// Writes beside the target and renames, so a reader never sees half a file.
bool write_file(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "zuv-command-map: cannot create %s: %s\n", path.parent_path().c_str(),
                     error.message().c_str());
        return false;
    }
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "zuv-command-map: cannot write %s\n", partial.c_str());
            return false;
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::fprintf(stderr, "zuv-command-map: cannot replace %s: %s\n", path.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zuv-command-map OUTPUT.ts\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::string text = command_map_module();
    if (holds_text(output, text)) {
        return 0;
    }
    return write_file(output, text) ? 0 : 1;
}
