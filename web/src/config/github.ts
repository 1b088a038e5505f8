// GitHub's web host: the one remote host the interface asks for pictures (account avatars).
// The content security policy admits it (img-src).

export { GITHUB_WEB_URL } from './build-settings';
