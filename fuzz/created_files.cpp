// created.json from any bytes, then a script of the list's operations, each checked against a
// model of the rules (support/created_list_model.hpp). Input: the file's bytes (an empty part:
// no file), then after a "---8<---" line one operation a line:
//
//   d <path>[<tab><path>...]   record_created_dirs
//   f <path>                   record_created_file, the file did not exist
//   b <path><tab><before>      record_created_file with that earlier text (\n, \r, \t escapes)
//   g <path>                   find_created_file
//   x <path>                   forget_created_file
//   m <path>                   make the folder (and those above it)
//   r <path>                   remove_created_dirs
//
// Every path is taken below the program's scratch folder, and paths with a ".." component are
// skipped, so no operation reaches a folder outside it.

#include "storage/created/created_files.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "storage/created/same_path.hpp"
#include "support/check.hpp"
#include "support/created_list_model.hpp"
#include "support/input_text.hpp"
#include "support/scratch_folder.hpp"
#include "text/utf8_sequence.hpp"
#include "text/white_space.hpp"

namespace zuv::fuzz {
namespace {

namespace fs = std::filesystem;

// Bounds the file system work of one input. Blank and unknown lines count towards it too.
constexpr std::size_t most_operations = 64;

// Lets one script line carry a text with line breaks and tabs. A backslash before any other
// character yields that character, so two backslashes give one, and a lone backslash at the end is
// kept.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Yields one piece more than there are separators: an empty text gives one empty piece, and "a//b"
// split at "/" gives "a", "", "b". The pieces are views into the given text.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

// Splits at both separators, so "a\..\b" is caught as well as "a/../b". Only a whole component
// counts; "a..b" passes.
bool climbs(std::string_view path) {
    for (const std::string_view name : split(path, '/')) {
        for (const std::string_view part : split(name, '\\')) {
            if (part == "..") {
                return true;
            }
        }
    }
    return false;
}

// One text per folder however it was written ("a//b/" and "a/b" alike).
std::string folder_key(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    // Normalising "a//b/" gives "a/b/", whose file name is empty; the parent path then takes off
    // the final slash and leaves "a/b".
    if (!normal.has_filename() && normal.has_parent_path()) {
        normal = normal.parent_path();
    }
    return normal.native();
}

// A file that cannot be opened reads as an empty text, not as an error.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One input's run: the real list in files_ and its model in model_ start from the same bytes and
// take the same operations. Each operation works out the expected result on a copy of the model,
// compares it with what the real call returned, and commits the copy only when the list should
// have changed.
class Run {
public:
    Run(const fs::path& root, std::string_view bytes) : root_(root), data_(root / "data") {
        fs::create_directories(data_);
        // The root is never empty, so no walk of remove_created_dirs goes past it.
        std::ofstream(root_ / "keep") << "keep";
        // With no bytes there is no file and original_ stays unset, which is how check_file knows
        // that none may exist yet.
        if (!bytes.empty()) {
            original_ = std::string(bytes);
            std::ofstream(data_ / "created.json", std::ios::binary) << bytes;
        }
        model_ = read_model_list(bytes);
    }

    // Empties the scratch folder but keeps the folder itself, as later runs share it. Whatever
    // stayed behind would change what the next input finds.
    ~Run() {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root_, error)) {
            fs::remove_all(entry.path(), error);
        }
    }

    // A copy's destructor would empty the folder under the run still using it.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // A line is one letter, a space and the argument; a line of another shape is skipped without a
    // check. An unknown letter does nothing but is still followed by the check of the file.
    void apply(std::string_view line) {
        if (line.size() < 2 || line[1] != ' ') {
            return;
        }
        const std::string_view argument = line.substr(2);
        switch (line[0]) {
        case 'd':
            record_dirs(argument);
            break;
        case 'f':
            record_file(argument, std::nullopt);
            break;
        case 'b': {
            // The first tab ends the path; further tabs belong to the earlier text. Without a tab
            // the operation is dropped.
            const std::size_t tab = argument.find('\t');
            if (tab != std::string_view::npos) {
                record_file(argument.substr(0, tab), unescaped(argument.substr(tab + 1)));
            }
            break;
        }
        case 'g':
            find(argument);
            break;
        case 'x':
            forget(argument);
            break;
        case 'm':
            make(argument);
            break;
        case 'r':
            remove(argument);
            break;
        default:
            break;
        }
        // Checked after each operation, even one that only looks something up, so a write at the
        // wrong moment is tied to the line that caused it.
        check_file();
    }

private:
    // The full path of an argument, or nothing when it climbs.
    std::optional<std::string> full(std::string_view path) const {
        if (climbs(path)) {
            return std::nullopt;
        }
        // Joined as text on purpose: the path operator "/" would let an absolute argument such as
        // "/tmp" replace the root, while here it stays below it.
        return root_.string() + "/" + std::string(path);
    }

    bool model_lists_dir(std::string_view dir) const {
        for (const std::string& listed : model_.dirs) {
            if (model_same_path(listed, dir)) {
                return true;
            }
        }
        return false;
    }

    void record_dirs(std::string_view argument) {
        std::vector<fs::path> dirs;
        for (const std::string_view piece : split(argument, '\t')) {
            auto path = full(piece);
            // One climbing path drops the whole operation, before the real list has been touched.
            if (!path) {
                return;
            }
            dirs.emplace_back(*path);
        }
        // Folders are added to the copy as they are met, so one named twice in the same call is
        // listed once. If a later folder is invalid the copy is thrown away: recording is all or
        // nothing.
        ModelList next = model_;
        bool invalid = false;
        for (const fs::path& dir : dirs) {
            bool listed = false;
            for (const std::string& known : next.dirs) {
                listed = listed || model_same_path(known, dir.native());
            }
            if (listed) {
                continue;
            }
            // Reached only for a folder that is not listed yet; one that matches a listed folder
            // is passed over before its encoding matters.
            if (!text::is_well_formed_utf8(dir.native())) {
                invalid = true;
                break;
            }
            next.dirs.push_back(dir.native());
        }
        const auto recorded = files_.record_created_dirs(dirs);
        if (invalid) {
            expect(!recorded, "a folder that is not UTF-8 fails the recording");
            return;
        }
        expect(recorded.has_value(), "recording folders succeeds",
               [&] { return recorded ? std::string() : recorded.error(); });
        // Committed even when each folder was listed already, so from here on created.json must be
        // in the model's own form.
        commit(std::move(next));
    }

    void record_file(std::string_view piece, const std::optional<std::string>& before) {
        const auto path = full(piece);
        if (!path) {
            return;
        }
        const auto recorded = files_.record_created_file(*path, before);
        // An earlier text that is blank counts like a missing file and is recorded with that text.
        // For "b p<tab>\n" an entry is made, for "b p<tab>x" none, and the call still succeeds.
        if (before && !text::is_blank_text(*before)) {
            expect(recorded.has_value(), "a file with content is no failure, and not recorded");
            return;
        }
        // This comes before the UTF-8 test, so a path matching a listed one succeeds whatever its
        // bytes. The old entry keeps its earlier text and nothing is committed.
        for (const ModelFile& file : model_.files) {
            if (model_same_path(file.path, *path)) {
                expect(recorded.has_value(), "a file recorded before stays as it was");
                return;
            }
        }
        if (!text::is_well_formed_utf8(*path)) {
            expect(!recorded, "a file whose path is not UTF-8 fails the recording");
            return;
        }
        expect(recorded.has_value(), "recording a file succeeds",
               [&] { return recorded ? std::string() : recorded.error(); });
        ModelList next = model_;
        next.files.push_back({*path, before});
        commit(std::move(next));
    }

    void find(std::string_view piece) {
        const auto path = full(piece);
        if (!path) {
            return;
        }
        const auto found = files_.find_created_file(*path);
        // The model keeps the order of the list, so where several entries match the path, the
        // first one decides both the path as written and the earlier text.
        for (const ModelFile& file : model_.files) {
            if (model_same_path(file.path, *path)) {
                expect(found && found->path == file.path && found->before == file.before,
                       "the first entry of the file is found");
                return;
            }
        }
        expect(!found, "a file that is not listed is not found");
    }

    void forget(std::string_view piece) {
        const auto path = full(piece);
        if (!path) {
            return;
        }
        ModelList next = model_;
        // Drops each entry that names the file, not just the first, and keeps the count to tell
        // whether the list changed.
        const std::size_t dropped = std::erase_if(
            next.files, [&](const ModelFile& file) { return model_same_path(file.path, *path); });
        const auto forgotten = files_.forget_created_file(*path);
        expect(forgotten.has_value(), "forgetting a file succeeds");
        // Forgetting a file that is not listed must not write: a created.json never changed so far
        // keeps its original bytes.
        if (dropped > 0) {
            commit(std::move(next));
        }
    }

    // Gives the removals real folders to work on and leaves the list alone. A failure, such as a
    // file standing where a folder is needed, is ignored, because the removal check looks at what
    // is really there.
    void make(std::string_view piece) {
        if (const auto path = full(piece)) {
            std::error_code error;
            fs::create_directories(*path, error);
        }
    }

    // The walk of the rules on the folders as they are: which folders go, and the list after.
    std::set<std::string> expected_removals(const fs::path& folder, ModelList& next) const {
        // Nothing is deleted here, so this set stands for the folders that would be gone by now.
        // With a and a/b both listed and a/b empty, a/b enters the set first; a then holds only
        // a/b, counts as empty and goes too.
        std::set<std::string> removed;
        fs::path current = folder;
        while (!next.dirs.empty()) {
            bool listed = false;
            for (const std::string& dir : next.dirs) {
                listed = listed || model_same_path(dir, current.native());
            }
            if (!listed) {
                break;
            }
            std::error_code error;
            const auto status = fs::symlink_status(current, error);
            // A missing folder loses its entry and the walk goes on to its parent. Any other error
            // stops the walk with the folder still listed.
            const bool missing = error == std::errc::no_such_file_or_directory;
            if (error && !missing) {
                break;
            }
            if (!missing) {
                // The status does not follow links, so a link to a folder is not taken for a
                // folder and ends the walk.
                if (status.type() != fs::file_type::directory) {
                    break;
                }
                bool empty = true;
                for (const auto& entry : fs::directory_iterator(current, error)) {
                    // An entry that the walk has already counted as removed does not keep its
                    // parent alive.
                    empty = empty && removed.contains(folder_key(entry.path()));
                }
                if (error || !empty) {
                    break;
                }
                removed.insert(folder_key(current));
            }
            // Done only after the tests above have passed, so a folder that has to stay also stays
            // listed. Each entry naming this folder goes, however it was spelled.
            std::erase_if(next.dirs, [&](const std::string& dir) {
                return model_same_path(dir, current.native());
            });
            const fs::path parent = current.parent_path();
            // The root of the file system is its own parent; without this test the walk could stay
            // there.
            if (parent.empty() || parent == current) {
                break;
            }
            current = parent;
        }
        return removed;
    }

    void remove(std::string_view piece) {
        const auto path = full(piece);
        if (!path) {
            return;
        }
        ModelList next = model_;
        // Must run before the real call: it reads the folders as they are, and afterwards the
        // evidence would be gone.
        const std::set<std::string> removed = expected_removals(*path, next);
        const auto walked = files_.remove_created_dirs(*path);
        expect(walked.has_value(), "tidying folders succeeds",
               [&] { return walked ? std::string() : walked.error(); });
        for (const std::string& folder : removed) {
            std::error_code error;
            // Asks for the status without following links, so that even a dangling link left in
            // the folder's place would count as still there.
            expect(!fs::exists(fs::symlink_status(folder, error)),
                   "a listed empty folder is removed", [&] { return folder; });
        }
        // A walk that dropped no entry must not write the file.
        if (next != model_) {
            commit(std::move(next));
        }
    }

    // After the constructor, the model changes only here. Setting written_ along with it moves
    // check_file from the original bytes to the model's text.
    void commit(ModelList next) {
        model_ = std::move(next);
        written_ = true;
    }

    // The file holds the model's text once anything was written, else the bytes it began with.
    void check_file() const {
        const fs::path file = data_ / "created.json";
        if (written_) {
            // The whole text is compared, so order, spacing and escapes count as well as the
            // entries.
            const std::string text = read_file(file);
            expect(text == model_list_text(model_), "created.json holds the list in its form",
                   [&] { return text + "\n---\n" + model_list_text(model_); });
        } else if (original_) {
            // The original bytes are never empty here, so a file that was deleted, which reads as
            // an empty text, fails as well.
            expect(read_file(file) == *original_, "created.json is untouched until a change");
        } else {
            expect(!fs::exists(file), "created.json appears only with the first change");
        }
    }

    fs::path root_;
    // Must be declared before files_, whose initialiser uses it; members are initialised in the
    // order of declaration.
    fs::path data_;
    storage::CreatedFiles files_{data_};
    std::optional<std::string> original_;
    ModelList model_;
    // Never goes back to false: after the first change the original bytes no longer matter.
    bool written_ = false;
};

// Takes the two texts as they stand, not below the scratch folder, so short and odd spellings are
// compared directly.
void check_same_path(std::string_view a, std::string_view b) {
    expect(storage::same_path(std::string(a), std::string(b)) == model_same_path(a, b),
           "same_path compares components by the rule");
}

} // namespace
} // namespace zuv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    // Made once for the whole process and shared by the runs, each of which empties it on the way
    // out.
    static const fuzz::ScratchFolder scratch;
    const auto parts = fuzz::input_parts(fuzz::input_text(data, size), 2);
    fuzz::Run run(scratch.path(), parts[0]);
    std::size_t count = 0;
    for (const std::string_view line : fuzz::split(parts[1], '\n')) {
        if (++count > fuzz::most_operations) {
            break;
        }
        run.apply(line);
        // Any line with a tab in its argument doubles as a test of same_path, whatever its letter
        // and even if the operation was skipped. "d a/b<tab>a//b" records folders and then
        // compares "a/b" with "a//b".
        const std::string_view argument = line.size() > 2 ? line.substr(2) : std::string_view();
        const std::size_t tab = argument.find('\t');
        if (tab != std::string_view::npos) {
            fuzz::check_same_path(argument.substr(0, tab), argument.substr(tab + 1));
        }
    }
    return 0;
}
