// @vitest-environment jsdom
// The small community pieces: the visibility label, the avatar's size class and pictures, the
// cover that shows only with its picture, and the person link that opens the profile.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n';
import { subscribeNavigation, type NavigationRequest } from '../../../../src/shell/navigation';
import { avatarSizeClass, CommunityAvatar, CommunityCover } from '../../../../src/shell/site-kit/community-picture';
import { visibilityLabel } from '../../../../src/shell/site-kit/community-words';
import { createPictureCache } from '../../../../src/shell/site-kit/picture-cache';
import { PersonLink } from '../../../../src/shell/site-kit/person-link';
import { renderElement } from '../../support/render-element';

afterEach(() => setLanguage('en'));

const PNG = 'data:image/png;base64,AAAA';

describe('visibilityLabel', () => {
  it.each([
    ['onayli', 'Join on approval', 'Katılım onaylı'],
    ['gizli', 'Secret', 'Gizli'],
    ['acik', 'Open', 'Herkese açık'],
    ['', 'Open', 'Herkese açık'],
    [null, 'Open', 'Herkese açık'],
  ])('%s', (word, english, turkish) => {
    expect(visibilityLabel(word)).toBe(english);
    setLanguage('tr');
    expect(visibilityLabel(word)).toBe(turkish);
  });
});

describe('avatarSizeClass', () => {
  it.each([
    [24, 'sm'],
    [35, 'sm'],
    [36, 'md'],
    [48, 'md'],
    [55, 'md'],
    [56, 'lg'],
    [96, 'lg'],
  ])('%d pixels is %s', (size, name) => {
    expect(avatarSizeClass(size)).toBe(name);
  });
});

/** Waits for the cache's answers and the renders they cause. */
const settle = () => act(async () => {
  await Promise.resolve();
  await Promise.resolve();
});

describe('community pictures', () => {
  it('draws the figure until the picture arrives, then the picture', async () => {
    let answer: (value: unknown) => void = () => {};
    const cache = createPictureCache({ fetch: () => new Promise((resolve) => (answer = resolve)) });
    const view = renderElement(<CommunityAvatar name="Ajanlar" path="/m/a.png" size={48} cache={cache} />);
    const box = view.container.querySelector('.sk-community-avatar');
    expect(box?.classList.contains('sk-community-avatar-md')).toBe(true);
    expect(box?.querySelector('img')).toBeNull();
    expect(box?.querySelector('svg')).not.toBeNull();
    answer(PNG);
    await settle();
    expect(box?.querySelector('img')?.getAttribute('src')).toBe(PNG);
    view.unmount();
  });

  it('keeps the figure for a failed picture and shows no cover at all', async () => {
    const fetch = vi.fn(() => Promise.reject(new Error('gone')));
    const cache = createPictureCache({ fetch });
    const view = renderElement(
      <div>
        <CommunityAvatar name="Ajanlar" path="/m/a.png" size={64} cache={cache} />
        <CommunityCover path="/m/a.png" cache={cache} />
      </div>,
    );
    await settle();
    expect(view.container.querySelector('.sk-community-avatar-lg svg')).not.toBeNull();
    expect(view.container.querySelector('img')).toBeNull();
    expect(fetch).toHaveBeenCalledTimes(1);
    view.unmount();
  });

  it('shows the cover once its picture arrived, and nothing without a path', async () => {
    const cache = createPictureCache({ fetch: () => Promise.resolve(PNG) });
    const view = renderElement(<CommunityCover path="/m/c.png" cache={cache} />);
    expect(view.container.innerHTML).toBe('');
    await settle();
    expect(view.container.querySelector('img.sk-community-cover')?.getAttribute('src')).toBe(PNG);
    view.unmount();
    const empty = renderElement(<CommunityCover path={null} cache={cache} />);
    await settle();
    expect(empty.container.innerHTML).toBe('');
    empty.unmount();
  });
});

describe('PersonLink', () => {
  const opened: NavigationRequest[] = [];
  const listen = () => subscribeNavigation((request) => opened.push(request));

  it.each([
    [{ name: 'Ada', handle: 'ada', id: 7 }, 'ada'],
    [{ name: 'Ada', handle: '', id: 7 }, '7'],
    [{ name: 'Ada', handle: null, id: 'u-9' }, 'u-9'],
  ])('opens the profile of %j by %s', (person, key) => {
    opened.length = 0;
    const stop = listen();
    const view = renderElement(<PersonLink person={person} />);
    const button = view.container.querySelector('button');
    expect(button?.getAttribute('aria-label')).toBe('Ada, open profile');
    expect(button?.textContent).toBe('Ada');
    act(() => button?.click());
    expect(opened).toEqual([{ kind: 'profile', key, name: 'Ada' }]);
    view.unmount();
    stop();
  });

  it('is plain text without handle or id, and labelled in Turkish', () => {
    const plain = renderElement(<PersonLink person={{ name: 'Ada', handle: ' ', id: null }} />);
    expect(plain.container.querySelector('button')).toBeNull();
    expect(plain.container.textContent).toBe('Ada');
    plain.unmount();
    setLanguage('tr');
    const linked = renderElement(<PersonLink person={{ name: 'Ada', handle: 'ada' }} />);
    expect(linked.container.querySelector('button')?.getAttribute('aria-label')).toBe('Ada, profili aç');
    linked.unmount();
  });
});
