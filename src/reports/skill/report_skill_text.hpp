#pragma once
// The report skill's text: a SKILL.md that asks every agent reading it to append one line per
// finished task to the reports inbox, in the form the report line reader takes.

#include <filesystem>
#include <string>
#include <string_view>

namespace zuv::reports {

// The folder and file of a copy in a skills folder F: F/zuv-report/SKILL.md.
inline constexpr std::string_view report_skill_folder_name = "zuv-report";
inline constexpr std::string_view report_skill_file_name = "SKILL.md";

// Any file holding it is a copy of the program's own (49 bytes; U+00B7 in the middle).
inline constexpr std::string_view report_skill_marker =
    "zuv.benchmark-result/1 \xC2\xB7 installed by ZUV skills";

// The template as stored, with its "{{INBOX}}" placeholders.
std::string_view report_skill_template_text();

// The text every copy holds: the inbox folder of this home (bytes that are not UTF-8 as
// U+FFFD, backslashes as "/") in place of each placeholder, LF line ends.
std::string render_report_skill(const std::filesystem::path& home);

// The text with every CR LF made LF (a copy whose line ends were changed still reads as the same).
std::string lf_line_ends(std::string_view text);

} // namespace zuv::reports
