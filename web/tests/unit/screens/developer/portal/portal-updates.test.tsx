// @vitest-environment jsdom
// The portal's Updates section: shown only while signed in, and handed the repositories of the
// developer's live free submissions (not those still in review or sent back, not products).
import { act, createElement, type ComponentType } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../../support/fake-shell';
import { type Rendered, renderElement } from '../../../support/render-element';
import type { DeveloperUpdatesProps } from '../../../../../src/shell/frame/slot-contract';
import type { SiteUser } from '../../../../../src/ipc/types';

const TEST_TIMEOUT_MS = 20_000;
const ada: SiteUser = { id: 'u1', name: 'Ada', email: 'ada@example.test', joined: 1767225600, emailVerified: true, locale: 'en' };

const submission = (repo: string, status: string) => ({ repo, note: '', agents: [], status, at: 1_767_225_600_000 });
const product = (id: string, status: string) => ({
  id, title: id, summary: '', agents: [], price: 30, kind: 'skill', category: null, status, featured: false, note: null, updatedAt: 1_767_225_600_000,
  sales: 0, sales30: 0, earned: 0, saves: 0, views: 0, attempts: 0, downloads: 0, coverUrl: null,
});

/** The desktop with Ada signed in and this answer of the site about her skills. */
function signedInShell(answer: { submissions: unknown[]; products: unknown[] }): FakeShell {
  const shell = createFakeShell();
  shell.answer('site_session', { signedIn: true, user: ada, protected: true });
  shell.answer('site_me', { user: ada });
  shell.answer('site_my_products', { ...answer, productsNeedVerification: false });
  return shell;
}

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
  localStorage.clear();
  installShell(null);
});

/** Lets the page take its answers until `shown` finds what it waits for. */
async function until(shown: () => boolean): Promise<void> {
  for (let turn = 0; turn < 50 && !shown(); turn += 1) {
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
  expect(shown()).toBe(true);
}

const has = (selector: string) => () => view?.container.querySelector(selector) != null;

/** Renders the portal with a stand-in Updates section that records what it was handed. */
async function renderPortal(shell: FakeShell, shown: () => boolean): Promise<DeveloperUpdatesProps[]> {
  installShell(shell);
  const { DeveloperPortal } = await import('../../../../../src/screens/developer/portal/developer-portal');
  const { placeholderSlots, SlotsProvider } = await import('../../../../../src/shell/frame/slot-contract');
  const handed: DeveloperUpdatesProps[] = [];
  const Updates: ComponentType<DeveloperUpdatesProps> = (props) => {
    handed.push(props);
    return createElement('section', { className: 'test-updates' });
  };
  view = renderElement(createElement(SlotsProvider, { value: { ...placeholderSlots, DeveloperUpdates: Updates } }, createElement(DeveloperPortal, {})));
  await until(shown);
  return handed;
}

describe('the portal’s Updates section', () => {
  it(
    'is handed the repositories of the live free submissions while signed in',
    async () => {
      const shell = signedInShell({
        submissions: [submission('ada/notes-kit', 'live'), submission('ada/waiting', 'review'), submission('ada/sent-back', 'rejected'), submission('Ada/Tips', 'live')],
        products: [product('p-live', 'live')],
      });
      const handed = await renderPortal(shell, has('.dv-row[data-key="s:ada/waiting"]'));
      expect(view?.container.querySelectorAll('.test-updates')).toHaveLength(1);
      expect(handed.at(-1)?.repos).toEqual(['ada/notes-kit', 'Ada/Tips']);
    },
    TEST_TIMEOUT_MS,
  );

  it(
    'is there with no repositories while the site has none live',
    async () => {
      const shell = signedInShell({ submissions: [submission('ada/waiting', 'review')], products: [] });
      const handed = await renderPortal(shell, has('.dv-row[data-key="s:ada/waiting"]'));
      expect(handed.at(-1)?.repos).toEqual([]);
    },
    TEST_TIMEOUT_MS,
  );

  it(
    'is not shown while signed out, and the site is not asked',
    async () => {
      const shell = createFakeShell();
      shell.answer('site_session', { signedIn: false, user: null, protected: true });
      shell.answer('site_me', { user: null });
      const handed = await renderPortal(shell, () => view?.container.textContent?.includes('Shared skills before? Sign in to see them here.') === true);
      expect(handed).toEqual([]);
      expect(view?.container.querySelector('.test-updates')).toBeNull();
      expect(shell.calls.map((call) => call.command)).not.toContain('site_my_products');
    },
    TEST_TIMEOUT_MS,
  );
});
