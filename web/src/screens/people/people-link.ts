// The people and messages links of the site: a profile ("/u/<key>", "/dev/<key>",
// "profil[.html]?id=", "profile[.html]?id="), the people tab ("panel[.html]#people") and the
// messages box or a message to someone ("panel[.html]#messages", with "?to=").
import { siteLinkUrl } from '../../shell/links/site-link-url';
import type { NavigationRequest } from '../../shell/navigation';

// The site's identifiers: 1 to 160 ASCII letters, digits, "-", "." or "_"; an escaped value
// never qualifies.
const IDENTIFIER = /^[A-Za-z0-9._-]{1,160}$/;

function identifier(value: string | null | undefined): string | null {
  return value !== null && value !== undefined && IDENTIFIER.test(value) ? value : null;
}

/** The first "key=" parameter of the query, read without decoding. */
function queryValue(url: URL, key: string): string | null {
  for (const piece of url.search.replace(/^\?/, '').split('&')) {
    if (piece.startsWith(`${key}=`)) return piece.slice(key.length + 1);
  }
  return null;
}

export function parsePeopleLink(text: string): NavigationRequest | null {
  const url = siteLinkUrl(text);
  if (!url) return null;
  const path = url.pathname.replace(/^\/+|\/+$/g, '');
  const anchor = url.hash.replace(/^#/, '');
  const slash = path.indexOf('/');
  if (slash >= 0) {
    const first = path.slice(0, slash);
    if (first !== 'u' && first !== 'dev') return null;
    const key = identifier(path.slice(slash + 1));
    return key === null ? null : { kind: 'profile', key };
  }
  switch (path) {
    case 'profil':
    case 'profil.html':
    case 'profile':
    case 'profile.html': {
      const key = identifier(queryValue(url, 'id'));
      return key === null ? null : { kind: 'profile', key };
    }
    case 'panel':
    case 'panel.html': {
      if (anchor === 'people') return { kind: 'people' };
      if (anchor !== 'messages') return null;
      const to = identifier(queryValue(url, 'to'));
      return to === null ? { kind: 'messages' } : { kind: 'compose', user: to };
    }
    default:
      return null;
  }
}
