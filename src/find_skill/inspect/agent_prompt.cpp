/*
 * Obtains the prompt that asks an agent what a project needs, and builds the command line that
 * delivers it. fetch_find_prompt prefers the site's text and falls back to the built-in one on any
 * failure, so its caller always gets a prompt and sees no error. find_agent_arguments then places
 * the prompt from the call among the flags each agent's program expects.
 */
#include "find_skill/inspect/agent_prompt.hpp"

#include <nlohmann/json.hpp>

#include "find_skill/lookup/find_http_client.hpp"
#include "json/document.hpp"

namespace zuv::find_skill {
namespace {

// Limits the whole JSON reply, and so is larger than the 8,192 bytes allowed for the prompt,
// leaving room for escapes and other members.
constexpr std::size_t prompt_reply_limit = 24'576;
constexpr std::size_t prompt_text_limit = 8'192;

} // namespace

// Adjacent literals join with nothing between them, so each piece carries its own trailing space
// and only the "\n" pieces break lines. The JSON line shows the agent the reply shape to follow.
const std::string_view builtin_find_prompt =
    R"(Look at this conversation and the project you are working on. Reply with JSON only, no other text:)"
    "\n"
    R"({"zuv_find":1,"agent":"<your agent name>","needs":[{"q":"1-3 English search words","why":"one short sentence","type":"skill|mcp|any"}]})"
    "\n"
    R"(List 1 to 5 needs that are clearly part of this work, most important first; )"
    R"(usually 2 or 3, fewer is better than guessing. q names the service, library, )"
    R"(stack or job (for example "stripe payments", "nextjs seo", "postgres )"
    R"(migration", "figma") and never contains the words skill or mcp, or generic )"
    R"(words like setup, integration, implementation, management or troubleshooting. )"
    R"(type is mcp when the work needs a live connection to an outside service, app or )"
    R"(database, skill for know-how and workflows, any when unsure. Leave out tools )"
    R"(you already have. Do not include file contents, names, paths, keys or any )"
    R"(private data.)";

// Rejects blank text and text whose first visible character is a dash, since the prompt is passed
// as an argument of its own and could be taken for an option. The size counts surrounding white
// space too: 8,192 bytes pass, 8,193 do not.
bool is_usable_site_prompt(std::string_view prompt) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const std::size_t first = prompt.find_first_not_of(space);
    return first != std::string_view::npos && prompt[first] != '-' &&
           prompt.size() <= prompt_text_limit;
}

std::string fetch_find_prompt(const http::HttpClient& client, const std::string& site) {
    // Integer division keeps the hundreds, so 204 gives 2 and is accepted while 301 gives 3 and is
    // not.
    const auto answer =
        read_to_end_limited(client, site + "/api/find", prompt_reply_limit,
                            [](const http::ResponseHead& head) { return head.status / 100 == 2; });
    if (!answer || !answer->body_read) {
        return std::string(builtin_find_prompt);
    }
    const auto record = json::parse_value(answer->body, json::strict());
    if (!record || !record->is_object()) {
        return std::string(builtin_find_prompt);
    }
    const auto prompt = record->find("prompt");
    // The order matters: the string check must come before get_ref, which throws on a value of
    // another type.
    if (prompt == record->end() || !prompt->is_string() ||
        !is_usable_site_prompt(prompt->get_ref<const std::string&>())) {
        return std::string(builtin_find_prompt);
    }
    return prompt->get<std::string>();
}

// Returns the arguments without the program's name. Each element is one whole argument, so the
// prompt needs no shell quoting. An id matching no branch gives an empty list.
std::vector<std::string> find_agent_arguments(const FindAgentCall& call) {
    const std::string& prompt = call.prompt;
    std::vector<std::string> args;
    const std::string_view id = call.agent_id;
    if (id == "claude") {
        // Only the three reading tools are offered and allowed, and the mcp__* pattern shuts out
        // tools that come from MCP servers.
        args = {"-p",
                prompt,
                "--output-format",
                "json",
                "--permission-mode",
                "dontAsk",
                "--tools",
                "Read,Glob,Grep",
                "--allowedTools",
                "Read,Glob,Grep",
                "--disallowedTools",
                "mcp__*"};
        if (call.resume) {
            args.emplace_back("--continue");
        }
    } else if (id == "codex") {
        // Resuming is a subcommand here, not a flag, so the list is built anew instead of being
        // extended: resume has to follow exec directly, and the prompt stays last in both forms.
        if (call.resume) {
            args = {"exec", "resume", "--last", "--sandbox", "read-only", prompt};
        } else {
            args = {"exec", "--sandbox", "read-only", "--skip-git-repo-check", prompt};
        }
    } else if (id == "gemini") {
        args = {"-p", prompt, "--output-format", "json", "--approval-mode", "plan"};
        // Of all the branches, this one alone reads call.sandbox; the others ignore it.
        if (call.sandbox) {
            args.emplace_back("--sandbox");
        }
        if (call.resume) {
            args.emplace_back("--resume");
            args.emplace_back("latest");
        }
    } else if (id == "cursor") {
        args = {"-p", "--mode", "ask", "--output-format", "json", prompt};
        if (call.resume) {
            args.emplace_back("--continue");
        }
    } else if (id == "qwen") {
        args = {"-p", prompt, "--output-format", "json", "--approval-mode", "plan"};
        if (call.resume) {
            args.emplace_back("--continue");
        }
    } else if (id == "droid") {
        // This branch and the next name the folder on the command line; the others do not use
        // call.folder, so their working folder must be set by whoever starts the program.
        args = {"exec", "-o", "json", "--cwd", call.folder, prompt};
    } else if (id == "cline") {
        args = {"--plan", "--json", "--auto-approve", "false", "--cwd", call.folder, prompt};
    }
    return args;
}

} // namespace zuv::find_skill
