// The profile's pictures: "m/avatar" and "m/cover" take the picture's bytes as the body (PNG,
// JPEG or WebP, as its Content-Type says and its first bytes show; "gorsel" else; 413 "buyuk"
// past 200 KiB for an avatar or 500 KiB for a cover), keep them and answer {"url"} with the
// picture's path; DELETE "api/media?kind=" removes one (204), and with "&community=" one of a
// community's pictures (community_manage_routes.cpp). Each new picture replaces the one
// before. GET "m/u/{id}/{file}" serves a kept picture with its media type, to anyone; 404
// "yok" for any other path.

#include <optional>
#include <string>
#include <string_view>

#include "support/fake_site/areas/account_replies.hpp"
#include "support/fake_site/areas/community_view.hpp"
#include "support/fake_site/areas/picture_checks.hpp"
#include "support/fake_site/areas/profile_replies.hpp"
#include "support/fake_site/site_areas.hpp"
#include "support/fake_site/store/site_store.hpp"

namespace zuv::testing::fake_site {
bool bytes_show(std::string_view media_type, std::string_view bytes) {
    if (media_type == "image/png") {
        return bytes.starts_with("\x89PNG\r\n\x1a\n");
    }
    if (media_type == "image/jpeg") {
        return bytes.starts_with("\xff\xd8\xff");
    }
    if (media_type == "image/webp") {
        return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP";
    }
    return false;
}

SiteReply picture_reply(std::optional<StoredPicture> picture) {
    if (!picture) {
        return error_reply(404, "yok");
    }
    SiteReply reply;
    reply.content_type = std::move(picture->media_type);
    reply.body = std::move(picture->bytes);
    return reply;
}

std::string content_type_of(const SiteRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (same_header_name(name, "Content-Type")) {
            return value;
        }
    }
    return {};
}

namespace {

SiteReply upload_profile_picture(SiteStore& site, const SiteRequest& request) {
    const std::string kind = request.param("kind");
    if (kind != "avatar" && kind != "cover") {
        return error_reply(404, "yok");
    }
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        const std::string media_type = content_type_of(request);
        if (!bytes_show(media_type, request.body)) {
            return error_reply(400, "gorsel");
        }
        if (request.body.size() > (kind == "cover" ? cover_picture_limit : avatar_picture_limit)) {
            return error_reply(413, "buyuk");
        }
        const std::string path =
            view.people.keep_picture(view.viewer->id, kind, media_type, request.body);
        return json_reply({{"url", path}});
    });
}

SiteReply remove_profile_picture(SiteStore& site, const SiteRequest& request) {
    if (request.query.contains("community")) {
        return remove_community_picture(site, request);
    }
    const std::string kind = request.query_value("kind");
    return with_people(site, request, [&](const ProfileView& view) {
        if (view.viewer == nullptr) {
            return signed_out_reply();
        }
        if (kind != "avatar" && kind != "cover") {
            return error_reply(400, "gecersiz");
        }
        view.people.drop_picture(view.viewer->id, kind);
        SiteReply removed;
        removed.status = 204;
        removed.content_type.clear();
        return removed;
    });
}

SiteReply serve_profile_picture(SiteStore& site, const SiteRequest& request) {
    return picture_reply(site.profiles.with_state([&](const ProfileState& people) {
        const auto found = people.pictures.find(request.path);
        return found == people.pictures.end() ? std::nullopt
                                              : std::optional<StoredPicture>(found->second);
    }));
}

constexpr Route picture_routes_table[] = {
    {"POST", "/m/{kind}", &upload_profile_picture},
    {"GET", "/m/u/{id}/{file}", &serve_profile_picture},
    {"DELETE", "/api/media", &remove_profile_picture},
};

} // namespace

RouteTable picture_routes() {
    return picture_routes_table;
}

} // namespace zuv::testing::fake_site
