/*
 * Runs commands against a headless app and prints its events and answers as JSON objects. The
 * argument list becomes setup options plus a list of calls, and a single command and a script both
 * end up in that list, so one loop runs either form. Parsing finishes before the app is built, so
 * a bad argument or script entry is reported before any command runs. The helpers hand their error
 * texts up as std::expected values, and only the entry point writes them to the error stream.
 */
#include "invoke_cli.hpp"

#include <expected>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/headless_app.hpp"
#include "config/peer_config.hpp"
#include "json/document.hpp"
#include "json/writer.hpp"

namespace {

// A failed command lets the run finish and gives 1; 2 means that the arguments, a file or the
// setup stopped it before the first command.
constexpr int exit_failed_command = 1;
constexpr int exit_unusable = 2;

constexpr std::string_view usage =
    "usage: zuv-invoke [--home DIR] [--data DIR] [--peers FILE] COMMAND [ARGS-JSON]\n"
    "       zuv-invoke [--home DIR] [--data DIR] [--peers FILE] --script FILE\n";

struct Call {
    std::string command;
    std::string args; // JSON text, passed to the dispatcher as it stands
};

struct Options {
    zuv::app::SetupOptions setup;
    // An empty script array leaves this empty; the app is then still set up and the run ends with
    // 0.
    std::vector<Call> calls;
};

std::expected<std::string, std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::unexpected(fmt::format("cannot read {}", path.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::unexpected(fmt::format("cannot read {}", path.string()));
    }
    return text.str();
}

std::expected<nlohmann::json, std::string> read_json_file(const std::filesystem::path& path) {
    auto text = read_file(path);
    if (!text) {
        // The read error already names the path, so it passes unchanged, while a parse error gets
        // the path put in front below.
        return std::unexpected(text.error());
    }
    auto value = zuv::json::parse_value(*text);
    if (!value) {
        return std::unexpected(fmt::format("{}: {}", path.string(), value.error().to_string()));
    }
    return std::move(*value);
}

// A JSON array of [command, args] pairs.
std::expected<std::vector<Call>, std::string> read_script(const std::filesystem::path& path) {
    auto script = read_json_file(path);
    if (!script) {
        return std::unexpected(script.error());
    }
    if (!script->is_array()) {
        return std::unexpected(fmt::format("{}: the script must be a JSON array", path.string()));
    }
    std::vector<Call> calls;
    for (std::size_t i = 0; i < script->size(); ++i) {
        const nlohmann::json& pair = (*script)[i];
        // The size is tested before pair[0] is touched. Elements count from 0: in [["a", {}],
        // ["b"]] the message names element 1, and the valid first pair is not run either.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
            return std::unexpected(
                fmt::format("{}: element {} must be a pair [command, args]", path.string(), i));
        }
        // The parsed arguments are turned back into text because a Call carries text in both
        // forms.
        calls.push_back(Call{pair[0].get<std::string>(), zuv::json::dump(pair[1])});
    }
    return calls;
}

std::expected<Options, std::string> parse_command_line(std::span<const std::string> args) {
    Options options;
    std::optional<std::filesystem::path> script;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // These four words are taken as options wherever they stand, even after the command, and
        // the next word is their value whatever it looks like.
        const bool takes_value =
            arg == "--home" || arg == "--data" || arg == "--peers" || arg == "--script";
        if (!takes_value) {
            // Once a command has been given, other words starting with "--" count as positional:
            // in "run --x" the second word is the argument text, while "--x run" is refused.
            if (arg.starts_with("--") && positional.empty()) {
                return std::unexpected(fmt::format("unknown option {}", arg));
            }
            positional.emplace_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            return std::unexpected(fmt::format("{} needs a value", arg));
        }
        const std::string& value = args[++i];
        if (arg == "--home") {
            options.setup.home = value;
        } else if (arg == "--data") {
            options.setup.data_dir = value;
        } else if (arg == "--script") {
            script = value;
        } else {
            auto overrides = read_json_file(value);
            if (!overrides) {
                return std::unexpected(overrides.error());
            }
            // Overrides apply to the peers gathered so far, so a second --peers file builds on the
            // first, whereas a repeated --home, --data or --script replaces the earlier value.
            auto peers = zuv::config::apply_peer_overrides(options.setup.peers, *overrides);
            if (!peers) {
                return std::unexpected(fmt::format("{}: {}", value, peers.error()));
            }
            options.setup.peers = std::move(*peers);
        }
    }
    if (script) {
        if (!positional.empty()) {
            return std::unexpected("--script takes no command");
        }
        auto calls = read_script(*script);
        if (!calls) {
            return std::unexpected(calls.error());
        }
        options.calls = std::move(*calls);
        return options;
    }
    if (positional.empty() || positional.size() > 2) {
        return std::unexpected("give one command and at most one argument text");
    }
    // The argument text is not parsed here; leaving it out means an empty JSON object.
    options.calls.push_back(Call{positional[0], positional.size() == 2 ? positional[1] : "{}"});
    return options;
}

// Writes whole lines, from any thread. Answers and payloads are embedded as the shell got them.
class LinePrinter {
public:
    explicit LinePrinter(std::ostream& out) : out_(out) {}

    void event(const zuv::shell::EmittedEvent& event) {
        std::string line;
        zuv::json::Writer writer(line);
        writer.begin_object();
        writer.key("event");
        writer.string(event.event);
        writer.key("payload");
        writer.raw(event.payload.text);
        writer.end_object();
        print(line);
    }
    void answer(const zuv::shell::Answer& answer) {
        std::string line;
        zuv::json::Writer writer(line);
        writer.begin_object();
        writer.key(answer.ok ? "ok" : "err");
        writer.raw(answer.text);
        writer.end_object();
        print(line);
    }

private:
    void print(std::string& line) {
        line.push_back('\n');
        // The newline is already in the line, so text and flush go out under one lock and lines
        // from different threads cannot mix.
        std::lock_guard lock(mutex_);
        out_ << line << std::flush;
    }
    std::ostream& out_;
    std::mutex mutex_;
};

} // namespace

namespace zuv::invoke {

int run_cli(std::span<const std::string> args, dispatch::CommandBindings bindings,
            std::ostream& out, std::ostream& err) {
    auto options = parse_command_line(args);
    if (!options) {
        err << "zuv-invoke: " << options.error() << '\n' << usage;
        return exit_unusable;
    }

    // Declared before the app so that it is destroyed after it: the listener keeps a reference to
    // this printer.
    LinePrinter printer(out);
    app::HeadlessApp app(std::move(bindings));
    // Set before setup so that events emitted during setup are printed too.
    app.shell().set_event_listener(
        [&printer](const shell::EmittedEvent& event) { printer.event(event); });
    if (auto ready = app.setup(options->setup); !ready) {
        err << ready.error() << '\n';
        return exit_unusable;
    }

    bool all_ok = true;
    for (Call& call : options->calls) {
        const zuv::shell::Answer answer = app.call_text(std::move(call.command), call.args);
        printer.answer(answer);
        // A failure is remembered but does not stop the calls after it.
        all_ok = all_ok && answer.ok;
        // Checked after the answer is printed. An exit status skips the remaining calls and
        // overrides all_ok: a failed call followed by one that sets status 0 returns 0.
        if (auto status = app.shell().exit_status()) {
            return *status;
        }
    }
    return all_ok ? 0 : exit_failed_command;
}

} // namespace zuv::invoke
