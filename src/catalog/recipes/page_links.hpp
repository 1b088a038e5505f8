#pragma once
// GitHub blob links in a live item page: href="https://{web host}/{repo}/blob/{ref}/{path}".

#include <string>
#include <string_view>
#include <vector>

namespace zuv::catalog {

struct BlobLink {
    std::string ref;  // the text between "/blob/" and the next "/", as spelled
    std::string path; // the rest of the link
    bool operator==(const BlobLink&) const = default;
};

// The links of the first 60 occurrences of the link prefix whose repository part equals `repo`
// (ASCII case ignored) and that have a reference and a path, in page order.
std::vector<BlobLink> blob_links(std::string_view page, std::string_view web_host,
                                 std::string_view repo);

} // namespace zuv::catalog
