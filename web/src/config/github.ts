// GitHub's web host: the one remote host the interface asks for pictures (account avatars).
// The content security policy admits it (img-src).

export const GITHUB_WEB_URL = 'https://github.com';
