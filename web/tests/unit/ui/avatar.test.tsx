// @vitest-environment jsdom
// Which owners may ask GitHub for a picture, and the picture request the avatar makes.
import { afterEach, describe, expect, it } from 'vitest';
import { Avatar, isAccountName } from '../../../src/ui';
import { type Rendered, renderElement } from '../support/render-element';

let rendered: Rendered | null = null;
afterEach(() => {
  rendered?.unmount();
  rendered = null;
});

describe('avatar account names', () => {
  it.each([
    ['a'.repeat(39), true],
    ['a'.repeat(40), false],
    ['-octocat', false],
    ['octo-cat', true],
    ['Octo9', true],
    ['', false],
    ['octo_cat', false],
    ['octo.cat', false],
    ['oçto', false],
  ])('%j passes: %s', (name, passes) => {
    expect(isAccountName(name)).toBe(passes);
  });
});

describe('Avatar', () => {
  it('asks for twice the display size from GitHub, lazily and without a referrer', () => {
    rendered = renderElement(<Avatar owner="octocat" size={24} shape="circle" />);
    const avatar = rendered.container.querySelector<HTMLElement>('.ui-avatar');
    const image = avatar?.querySelector('img.ui-avatar-image');
    expect(image?.getAttribute('src')).toBe('https://github.com/octocat.png?size=48');
    expect(image?.getAttribute('loading')).toBe('lazy');
    expect(image?.getAttribute('decoding')).toBe('async');
    expect(image?.getAttribute('referrerpolicy')).toBe('no-referrer');
    expect(image?.getAttribute('alt')).toBe('');
    expect(avatar?.dataset.size).toBe('sm');
    expect(avatar?.dataset.shape).toBe('circle');
    expect(avatar?.style.getPropertyValue('--ui-avatar-size')).toBe('24px');
    expect(avatar?.querySelector('svg.ui-sigil')).not.toBeNull();
  });

  it.each([
    ['a name that is no account', '-octocat', true],
    ['a name of 40 characters', 'a'.repeat(40), true],
    ['remote pictures turned off', 'octocat', false],
  ])('keeps only the sigil for %s', (_what, owner, remote) => {
    rendered = renderElement(<Avatar owner={owner} remote={remote} />);
    expect(rendered.container.querySelector('img')).toBeNull();
    expect(rendered.container.querySelector('svg.ui-sigil')).not.toBeNull();
  });
});
