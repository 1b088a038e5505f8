// @vitest-environment jsdom
// The https rule of outside addresses, the split between the site's pages and the browser, the
// product page address and the platform key labels.
import { describe, expect, it } from 'vitest';
import { SITE_URL } from '../../../../src/config/build-settings';
import { classifyLink } from '../../../../src/shell/links/classify-link';
import { COPY_SHORTCUT, isMac, isMacDesktop, keyLabelsFor, namesMac, shortcutLabel } from '../../../../src/shell/links/platform-keys';
import { productPageUrl } from '../../../../src/shell/links/product-page-url';
import { safeHttpsUrl } from '../../../../src/shell/links/safe-https-url';

const BASE = 'https://github.com/example/skills/blob/main/README.md';
const SITE_HOSTNAME = new URL(SITE_URL).hostname;

describe('safeHttpsUrl', () => {
  it.each<[what: string, address: string, base: string | undefined, answer: string | undefined]>([
    ['https, normalised', 'HTTPS://GitHub.com/a b', undefined, 'https://github.com/a%20b'],
    ['http', 'http://github.com/', BASE, undefined],
    ['https with a user name', 'https://user@github.com/', undefined, undefined],
    ['https with a password', 'https://:secret@github.com/', undefined, undefined],
    ['a relative path with its base', 'docs/usage.md', BASE, 'https://github.com/example/skills/blob/main/docs/usage.md'],
    ['a relative path without a base', 'docs/usage.md', undefined, undefined],
    ['a relative path against an http base', 'docs/usage.md', 'http://github.com/a/', undefined],
    ['javascript:', 'javascript:alert(1)', BASE, undefined],
    ['javascript: in capitals, blanks before', '  JavaScript:alert(1)', BASE, undefined],
    ['data:', 'data:text/html;base64,PHNjcmlwdD4=', BASE, undefined],
    ['the application origin', 'zuv://localhost/', BASE, undefined],
    ['a scheme-relative address takes the base scheme', '//host.example/x', BASE, 'https://host.example/x'],
    ['a scheme-relative address without a base', '//host.example/x', undefined, undefined],
    ['blanks around', '  https://github.com/x \n', undefined, 'https://github.com/x'],
    ['an unparsable text', 'https://exa mple.com/', undefined, undefined],
    ['an unparsable base leaves absolute addresses', 'https://github.com/', 'not a base', 'https://github.com/'],
    ['an unparsable base, relative address', 'docs/x', 'not a base', undefined],
  ])('%s', (_what, address, base, answer) => {
    expect(safeHttpsUrl(address, base)).toBe(answer);
  });
});

describe('classifyLink', () => {
  it.each<[what: string, address: string, inDesktop: boolean, answer: ReturnType<typeof classifyLink>]>([
    [
      'the site host, with path, query and fragment',
      `https://${SITE_HOSTNAME}/communities/pdf?tab=files#install`,
      true,
      { kind: 'site', path: 'communities/pdf?tab=files#install' },
    ],
    ['the www. form', `https://www.${SITE_HOSTNAME}/news`, true, { kind: 'site', path: 'news' }],
    ['the site root', `https://${SITE_HOSTNAME}/`, true, { kind: 'site', path: '' }],
    ['leading slashes are dropped', `https://${SITE_HOSTNAME}//a//b`, true, { kind: 'site', path: 'a//b' }],
    [
      'another subdomain',
      `https://api.${SITE_HOSTNAME}/x`,
      true,
      { kind: 'browser', host: `api.${SITE_HOSTNAME}` },
    ],
    ['a sign-in page', `https://${SITE_HOSTNAME}/auth/login`, true, { kind: 'browser', host: SITE_HOSTNAME }],
    [
      'a sign-in page behind a doubled slash',
      `https://${SITE_HOSTNAME}//auth/login`,
      true,
      { kind: 'browser', host: SITE_HOSTNAME },
    ],
    ['a page merely named auth', `https://${SITE_HOSTNAME}/authors`, true, { kind: 'site', path: 'authors' }],
    ['the site in the browser preview', `https://${SITE_HOSTNAME}/news`, false, { kind: 'browser', host: SITE_HOSTNAME }],
    ['another host', 'https://github.com/a', true, { kind: 'browser', host: 'github.com' }],
  ])('%s', (_what, address, inDesktop, answer) => {
    expect(classifyLink(address, inDesktop)).toEqual(answer);
  });

  it('throws on a text that does not parse as an absolute address', () => {
    expect(() => classifyLink('communities/pdf', true)).toThrow(TypeError);
  });
});

describe('productPageUrl', () => {
  it('is the site address with the id percent-encoded', () => {
    expect(productPageUrl('pdf kit/2&x')).toBe(`${SITE_URL}/product?id=pdf%20kit%2F2%26x`);
  });
});

describe('key labels', () => {
  it.each<[what: string, userAgent: string | undefined, mac: boolean]>([
    ['a Mac', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15', true],
    ['Mac OS X alone', 'Mozilla/5.0 (Mac OS X) AppleWebKit', true],
    ['an iPad that names Mac OS X', 'Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit', false],
    ['an iPhone', 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X)', false],
    ['Linux', 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', false],
    ['no user agent', undefined, false],
  ])('%s', (_what, userAgent, mac) => {
    expect(namesMac(userAgent)).toBe(mac);
  });

  it.each([
    [true, { label: '⌘K', keys: 'Meta+K', send: '⌘ Return', copy: '⌘C', back: '⌥←' }],
    [false, { label: 'Ctrl K', keys: 'Control+K', send: 'Ctrl+Enter', copy: 'Ctrl+C', back: 'Alt ←' }],
  ])('mac %s', (mac, expected) => {
    const labels = keyLabelsFor(mac);
    expect({
      label: labels.shortcutLabel('K'),
      keys: labels.shortcutKeys('K'),
      send: labels.send,
      copy: labels.copy,
      back: labels.back,
    }).toEqual(expected);
  });

  it('follows the page: a Linux user agent gets the Ctrl labels', () => {
    expect(navigator.userAgent).toContain('linux');
    expect([isMac, isMacDesktop, shortcutLabel('K'), COPY_SHORTCUT]).toEqual([false, false, 'Ctrl K', 'Ctrl+C']);
  });
});
