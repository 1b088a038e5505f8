#include "site/client/site_client.hpp"

#include <utility>

namespace zuv::site {

SessionView SiteClient::snapshot_session() const {
    std::lock_guard lock(session_mutex_);
    SessionView view;
    view.signedIn = session_.has_value();
    if (session_) {
        view.user = session_->user;
    }
    return view;
}

void SiteClient::store_session(StoredSession session) {
    std::lock_guard lock(session_mutex_);
    const bool was_signed_in = session_.has_value();
    session_ = std::move(session);
    if (!was_signed_in) {
        advance();
    }
}

void SiteClient::replace_user(SiteUser user) {
    std::lock_guard lock(session_mutex_);
    if (!session_ || session_->user == user) {
        return;
    }
    session_->user = std::move(user);
    advance();
}

void SiteClient::clear_session() {
    std::lock_guard lock(session_mutex_);
    if (!session_) {
        return;
    }
    session_.reset();
    advance();
}

} // namespace zuv::site
