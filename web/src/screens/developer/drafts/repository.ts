// A GitHub repository typed as a link or as owner/name, read the way the program reads it.
import { GITHUB_WEB_URL } from '../../../config/build-settings';

function github_host(): string {
  try {
    return new URL(GITHUB_WEB_URL).host.toLowerCase();
  } catch {
    return 'github.com';
  }
}

const REPOSITORY = /^([A-Za-z0-9_.-]{1,39})\/([A-Za-z0-9_.-]{1,100})$/;

/** `owner/name` in lower case, or null. One trailing "/" and then one ".git" are dropped first. */
export function repo_from_text(text: string): string | null {
  let rest = text.trim();
  const prefix = `https://${github_host()}/`;
  if (rest.startsWith(prefix)) rest = rest.slice(prefix.length);
  if (rest.endsWith('/')) rest = rest.slice(0, -1);
  if (rest.length >= 4 && rest.endsWith('.git')) rest = rest.slice(0, -4);
  const match = REPOSITORY.exec(rest);
  return match ? `${match[1]}/${match[2]}`.toLowerCase() : null;
}
