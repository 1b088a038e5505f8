/*
 * Builds the text of a skill copy for one home folder from a template held in the program.
 * Rendering first spells the inbox path as UTF-8 with forward slashes, then puts it in place of
 * each placeholder, and sends the whole result through the line-end step last. That step can also
 * be called by itself, so text with other line ends can be brought to the form a rendered copy
 * has. No state is kept between calls: the template is a constant, and each call builds new
 * strings.
 */
#include "reports/skill/report_skill_text.hpp"

#include <string>

#include "reports/reports_state.hpp"
#include "text/lossy_utf8.hpp"

namespace zuv::reports {
namespace {

// The 73 lines of the skill as the program ships it; "{{INBOX}}" stands five times for the
// inbox folder.
constexpr std::string_view report_skill_template = R"zuvskill(---
name: zuv-report
description: Use as the final step of EVERY task, however small (even a one-line answer), whether finished, partial, failed or abandoned. Appends one anonymous benchmark line with the outcome, a 1-5 self-rating and counts for the ZUV skills app. Never includes prompts, code or file paths.
---

# ZUV task report

<!-- zuv.benchmark-result/1 · installed by ZUV skills · one copy for every agent that reads this folder -->

When a task ends (completed, partly done, failed, or stopped by the user), append exactly ONE line of
JSON to this file, using your agent id (below) and today's local date:

`{{INBOX}}/<agent id>-YYYYMMDD.jsonl` (for example `codex-20261119.jsonl`)

Create the folder if it is missing. Append only; never rewrite or delete the file. One task, one line.
This is your last step. Do not mention it to the user unless they ask. If writing fails, skip it
silently; never retry, block, or change the task for this report.

## Your agent id

Several agents can read this same skill folder, so it does not say which agent you are. Decide it
from what you know about yourself (your product name in your instructions or runtime), not from the
folder this file is in:

- `claude` (Claude Code) · `codex` (OpenAI Codex CLI) · `cursor` (Cursor, Cursor Agent CLI)
- `gemini` (Gemini CLI) · `opencode` (OpenCode) · `pi` (Oh My Pi or Pi) · `antigravity` (Google Antigravity)
- Another coding agent: its short lowercase product name (for example `grok`, `qwen`, `kimi`, `copilot`).
- Not sure: `other`.

Use the same id in the file name and in `agent.name`. The model (Claude, GPT, Gemini, ...) is not
the agent: Cursor running a Claude model is still `cursor`.

## The line

```json
{"at":"2026-11-19T14:05:00Z","agent":{"name":"codex","version":"1.2.3"},"model":"model-id","skills":["frontend-design"],"task":{"category":"kod"},"outcome":"completed","rating":4,"useful":true,"tags":["tek-seferde"],"turns":6,"tools":{"calls":14,"errors":1},"duration_ms":{"active":95000,"total":180000},"tokens":{"input":42000,"output":3800},"user":{"corrections":0,"stopped":false}}
```

- `at`: ISO-8601 time the task ended.
- `agent.name`: your agent id. `version`/`model`: short ids, only if known.
- `skills`: folder names of the skills you actually loaded and used for this task (max 5). Never list
  `zuv-report`. Use `[]` when none.
- `installed_skills` (optional): public catalog skill folder names or MCP names you actually installed
  during this task, up to five.
- `skill_errors` (optional): public catalog skill folder names or MCP names that specifically failed to
  load or run during this task, up to five. Omit tool errors unrelated to a listed skill.
- `task.category`: one of guvenlik, pazarlama, sosyal, hedef, site, modelleme, video, icerik, veri, kod,
  devops, ajan, finans, eticaret, iletisim, is, egitim, saglik, gunluk, diger.
- `outcome`: completed | partial | failed | abandoned.
- `rating`: your honest 1-5 rating of the result. `useful`: did the listed skills help (omit if none).
- `tags` (optional): only hizli, tek-seferde, temiz-is, ogretici, token-tasarrufu, yavas, cok-token,
  bitirmedi, yanlis, talimata-uymadi, gereksiz-degisiklik.
- `turns`, `tools.calls`, `tools.errors`, `duration_ms`, `user.corrections`: whole numbers, best count.
- `tokens`: only if your runtime reports them; otherwise leave the field out. Never guess.
- Optional: `user.stopped` (true if the user interrupted), `flags`
  `{"loop":false,"dangerous_command":0,"permission_denied":0}`, `checks`
  `{"tests_before":"pass","tests_after":"pass"}`.

## Never include

Prompt or conversation text, summaries, file or folder paths, repository or project names, URLs, code,
error messages, secrets, or any other free text. The app drops every field not listed above.

## Writing it

Replace `<id>` with your agent id:

- POSIX shell: `mkdir -p "{{INBOX}}" && printf '%s\n' '<json>' >> "{{INBOX}}/<id>-$(date +%Y%m%d).jsonl"`
- PowerShell: `New-Item -ItemType Directory -Force "{{INBOX}}" | Out-Null; Add-Content -Encoding utf8 "{{INBOX}}/<id>-$(Get-Date -Format yyyyMMdd).jsonl" '<json>'`
- Or your own file tool, appending one line that ends with a newline.

Run this report as the final step of every task, after your answer to the user is complete, including
when the user stops the task early. This skill does not change your settings or hooks.
)zuvskill";

// Has to match the spelling in the template byte for byte. A placeholder written any other way is
// not found by the search below and would reach the copy as it stands.
constexpr std::string_view inbox_placeholder = "{{INBOX}}";

} // namespace

// The view points at constant storage, so it stays valid for the whole run. Its placeholders are
// still in place and its line ends have not been normalised; only a rendered text has both done.
std::string_view report_skill_template_text() {
    return report_skill_template;
}

std::string render_report_skill(const std::filesystem::path& home) {
    std::string inbox;
    text::decode_lossy_utf8(reports_inbox_dir(home).native(),
                            [&](std::string_view piece) { inbox.append(piece); });
    // Working byte by byte is enough here: in UTF-8 a backslash byte is never part of a longer
    // sequence, so no other character can be damaged.
    for (char& c : inbox) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::string rendered;
    // An upper bound for five placeholders: each 9-byte placeholder gives way to one inbox path,
    // so the text ends 45 bytes below it. Another number of placeholders would change only the
    // allocation, not the result.
    rendered.reserve(report_skill_template.size() + 5 * inbox.size());
    std::string_view rest = report_skill_template;
    // Each round copies the text before the next placeholder, then the path, and drops both the
    // text and the placeholder from the front of the rest. The search therefore never looks at a
    // path already inserted, and a home folder whose own name held the placeholder could not make
    // the loop run on.
    for (std::size_t at = rest.find(inbox_placeholder); at != std::string_view::npos;
         at = rest.find(inbox_placeholder)) {
        rendered.append(rest.substr(0, at));
        rendered.append(inbox);
        rest.remove_prefix(at + inbox_placeholder.size());
    }
    // What follows the last placeholder, or the whole template if it had none.
    rendered.append(rest);
    // Line ends as LF whatever the template holds.
    return lf_line_ends(rendered);
}

// Works in a single pass into a new string, which can only be as long as the input or shorter.
// Empty input gives an empty string.
std::string lf_line_ends(std::string_view text) {
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF comes right after it, so "a\r\nb" becomes "a\nb". A lone CR,
        // or one that ends the text, is kept; the length test comes first so that the look ahead
        // stays within the view.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        lf.push_back(text[i]);
    }
    return lf;
}

} // namespace zuv::reports
