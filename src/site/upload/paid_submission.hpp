#pragma once
// A skill offered for sale, as the interface sends it: an object with exactly these keys, or
// the array of its fields in declared order (4 to 9 elements). Nested records take either
// form too.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json/schema.hpp"

namespace zuv::site::upload {

struct UploadFile {
    std::string path; // relative to the skill's folder
    std::string content;
};

constexpr auto json_schema(json::tag<UploadFile>) {
    using namespace zuv::json;
    return record<UploadFile>("UploadFile", required("path", &UploadFile::path),
                              required("content", &UploadFile::content))
        .deny_unknown_fields()
        .allow_array();
}

struct UploadImage {
    std::string dataUrl;
};

constexpr auto json_schema(json::tag<UploadImage>) {
    using namespace zuv::json;
    return record<UploadImage>("UploadImage", required("dataUrl", &UploadImage::dataUrl))
        .deny_unknown_fields()
        .allow_array();
}

struct UploadClaims {
    std::map<std::string, std::int64_t> scores; // agent id to score, in byte order
    std::vector<std::string> notes;
};

constexpr auto json_schema(json::tag<UploadClaims>) {
    using namespace zuv::json;
    return record<UploadClaims>("UploadClaims", defaulted("scores", &UploadClaims::scores),
                                defaulted("notes", &UploadClaims::notes))
        .deny_unknown_fields()
        .allow_array();
}

struct PaidSubmission {
    std::string title;
    std::string summary;
    std::int64_t price = 0;
    std::vector<std::string> agents;
    std::optional<std::string> category; // null is none
    std::vector<UploadFile> files;       // null refused
    std::vector<UploadImage> images;     // null refused
    std::optional<std::string> video;
    std::optional<UploadClaims> claims;
};

constexpr auto json_schema(json::tag<PaidSubmission>) {
    using namespace zuv::json;
    using P = PaidSubmission;
    return record<P>("PaidSubmission", required("title", &P::title),
                     required("summary", &P::summary), required("price", &P::price),
                     required("agents", &P::agents), optional("category", &P::category),
                     defaulted("files", &P::files), defaulted("images", &P::images),
                     optional("video", &P::video), optional("claims", &P::claims))
        .deny_unknown_fields()
        .allow_array();
}

} // namespace zuv::site::upload
