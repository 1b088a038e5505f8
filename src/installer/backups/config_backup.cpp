// Naming and writing configuration backups.

#include "installer/backups/config_backup.hpp"

#include <array>

#include "platform/failpoints.hpp"
#include "platform/uuid.hpp"
#include "storage/atomic_write.hpp"
#include "text/lossy_utf8.hpp"

namespace zuv::installer {

std::filesystem::path backups_folder(const std::filesystem::path& data_dir) {
    return data_dir / backups_folder_name;
}

// For time 0, agent "agent1" and ".../config.toml" the name is
// "19700101-000000-agent1-<UUID>-config.toml". `read_backup_name` takes this form apart again, so
// a change of order, width or separator here must be made there too, or pruning passes the new
// copies over.
std::string backup_file_name(std::time_t now, std::string_view agent_id, std::string_view uuid,
                             const std::filesystem::path& config) {
    std::tm utc{};
    // UTC keeps the names in time order across changes of the local clock's offset.
    gmtime_r(&now, &utc);
    std::array<char, 32> time_text{};
    const std::size_t length =
        std::strftime(time_text.data(), time_text.size(), "%Y%m%d-%H%M%S", &utc);
    std::string name(time_text.data(), length);
    name += "-";
    name += agent_id;
    name += "-";
    name += uuid;
    name += "-";
    text::decode_lossy_utf8(config.filename().native(),
                            [&](std::string_view piece) { name += piece; });
    return name;
}

std::expected<std::filesystem::path, std::string>
write_config_backup(const std::filesystem::path& data_dir, const storage::TrustedBases& bases,
                    std::string_view agent_id, const std::filesystem::path& config,
                    std::string_view bytes, std::time_t now) {
    // The UUID keeps two backups of the same agent and file within one second apart. When none can
    // be made, the call ends before anything is written.
    auto uuid = platform::new_uuid_v4();
    if (!uuid) {
        return std::unexpected(uuid.error());
    }
    if (platform::failpoint_fires("backup.write")) {
        return std::unexpected(std::string("failpoint backup.write"));
    }
    const std::filesystem::path path =
        backups_folder(data_dir) / backup_file_name(now, agent_id, *uuid, config);
    // The path is returned only once the write has succeeded, so a caller holding one has a backup
    // to point to.
    if (auto written =
            storage::write_file_atomic(path, bytes, bases, storage::NewFileAccess::Private);
        !written) {
        return std::unexpected(written.error());
    }
    return path;
}

} // namespace zuv::installer
