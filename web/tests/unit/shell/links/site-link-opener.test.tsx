// @vitest-environment jsdom
// The content-action opener of the site's feeds: each target kind's action, the busy mark, the
// bundle sheet, the notices of its failures, and which targets the context can open.
import { act, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { type Rendered, renderElement } from '../../support/render-element';
import { makeItem } from '../../support/items';
import { SITE_URL } from '../../../../src/config/build-settings';
import type { ContentActions, ContentTarget, SiteLinkOpener } from '../../../../src/shell/links';

// Every test loads the interface's modules afresh; the first load takes seconds on a busy machine.
const RELOAD_TIMEOUT_MS = 20_000;

fakeModalDialogs();

interface Harness {
  opener: () => SiteLinkOpener;
  canOpen: () => (target: ContentTarget | null | undefined) => boolean;
  said: Array<[string, string]>;
  signIn: ReturnType<typeof vi.fn>;
  shell: FakeShell | null;
}

let view: Rendered | null = null;

afterEach(() => {
  view?.unmount();
  view = null;
  installShell(null);
});

function rendered<T>(value: T | null): T {
  if (value === null) throw new Error('the probe did not render');
  return value;
}

async function mount(actions: ContentActions, shell: FakeShell | null = createFakeShell()): Promise<Harness> {
  installShell(shell);
  const links = await import('../../../../src/shell/links');
  const said: Array<[string, string]> = [];
  const signIn = vi.fn();
  const say = (text: string, tone: string) => said.push([text, tone]);
  let latest: SiteLinkOpener | null = null;
  let latestCanOpen: ((target: ContentTarget | null | undefined) => boolean) | null = null;
  function Probe(): ReactNode {
    latest = links.useSiteLinkOpener(signIn, say);
    latestCanOpen = links.useCanOpenLink();
    return latest.sheet;
  }
  view = renderElement(
    <links.ContentActionsContext.Provider value={actions}>
      <Probe />
    </links.ContentActionsContext.Provider>,
  );
  return {
    opener: () => rendered(latest),
    canOpen: () => rendered(latestCanOpen),
    said,
    signIn,
    shell,
  };
}

async function settle(): Promise<void> {
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

function answerLater(shell: FakeShell, command: string): (value: unknown, reject?: boolean) => void {
  let finish: (value: unknown, reject?: boolean) => void = () => undefined;
  const original = shell.invoke.bind(shell);
  shell.invoke = (name, args) => {
    if (name !== command) return original(name, args);
    shell.calls.push({ command: name, args });
    return new Promise((resolve, reject) => {
      finish = (value, failed = false) => (failed ? reject(value) : resolve(value));
    });
  };
  return (value, reject) => finish(value, reject);
}

describe('useSiteLinkOpener', { timeout: RELOAD_TIMEOUT_MS }, () => {
  it.each<[what: string, target: ContentTarget, action: keyof ContentActions, argument: unknown]>([
    ['a tool', { kind: 'tool', id: 'zuv-live:pdf' }, 'openTool', 'zuv-live:pdf'],
    ['a product, as its page on the site', { kind: 'product', id: 'pdf kit' }, 'openLink', `${SITE_URL}/product?id=pdf%20kit`],
    ['a link', { kind: 'link', url: 'https://example.com/post' }, 'openLink', 'https://example.com/post'],
  ])('opens %s with its action', async (_what, target, action, argument) => {
    const actions = { openTool: vi.fn(), openLink: vi.fn(), openItem: vi.fn() };
    const { opener, said, shell } = await mount(actions);
    act(() => opener().open(target));
    expect(actions[action as 'openTool' | 'openLink'].mock.calls).toEqual([[argument]]);
    expect([said, shell?.calls]).toEqual([[], []]);
  });

  it('finds a pick card’s item, busy with its slug meanwhile', async () => {
    const shell = createFakeShell();
    const finish = answerLater(shell, 'query_catalog');
    const openItem = vi.fn();
    const { opener, said } = await mount({ openItem }, shell);
    act(() => opener().open({ kind: 'find', slug: 'pdf-kit' }));
    expect(opener().busy).toBe('pdf-kit');
    const item = makeItem({ id: 'zuv-live:pdf-kit' });
    finish({ items: [item], total: 1, page: 0, pageSize: 12 });
    await settle();
    expect(openItem.mock.calls).toEqual([[item]]);
    expect([opener().busy, said]).toEqual([null, []]);
  });

  it.each<[what: string, arrange: (shell: FakeShell) => void, notice: string]>([
    [
      'no item',
      (shell) => shell.answer('query_catalog', { items: [], total: 0, page: 0, pageSize: 12 }),
      'pdf-kit is not in the app catalog yet.',
    ],
    [
      'a failed search',
      (shell) => shell.answer('query_catalog', 'Catalog could not load.', true),
      'The catalog could not be searched just now.',
    ],
  ])('says so when a find meets %s', async (_what, arrange, notice) => {
    const shell = createFakeShell();
    arrange(shell);
    const openItem = vi.fn();
    const { opener, said } = await mount({ openItem }, shell);
    act(() => opener().open({ kind: 'find', slug: 'pdf-kit' }));
    await settle();
    expect(said).toEqual([[notice, 'danger']]);
    expect([openItem.mock.calls, opener().busy]).toEqual([[], null]);
  });

  it('loads a bundle and shows its sheet, which closes and keeps the bundle', async () => {
    const shell = createFakeShell();
    const finish = answerLater(shell, 'site_bundle');
    const { opener, said } = await mount({}, shell);
    act(() => opener().open({ kind: 'bundle', id: 'b1', title: 'Writing kit' }));
    expect(opener().busy).toBe('b1');
    expect(shell.calls).toEqual([{ command: 'site_bundle', args: { id: 'b1', page: 1 } }]);
    finish({ id: 'b1', items: [] });
    await settle();
    expect(opener().busy).toBeNull();
    const sheet = () => document.querySelector('dialog.ui-sheet');
    expect(sheet()?.hasAttribute('open')).toBe(true);
    expect(sheet()?.querySelector('.ui-dialog-title')?.textContent).toBe('Writing kit');
    expect(sheet()?.querySelector('.ui-dialog-body')?.textContent).toBe('Not available yet.');
    expect(said).toEqual([]);
    act(() => (sheet()?.querySelector('.ui-dialog-close') as HTMLElement).click());
    expect(sheet()?.hasAttribute('open')).toBe(false);
    expect(opener().sheet).not.toBeNull();
  });

  it.each<[what: string, shell: () => FakeShell | null, notice: string]>([
    [
      'its command is not bound',
      () => {
        const fake = createFakeShell();
        fake.answer('site_bundle', 'Command site_bundle not found', true);
        return fake;
      },
      'The bundle could not open. Something went wrong in the app.',
    ],
    [
      'the site refuses',
      () => {
        const fake = createFakeShell();
        fake.answer('site_bundle', { kind: 'notFound', code: 'paket-yok' }, true);
        return fake;
      },
      'The bundle could not open. It is no longer there.',
    ],
    ['it runs in the browser preview', () => null, 'The bundle could not open. Available in the desktop app.'],
  ])('says so when a bundle cannot load because %s', async (_what, makeShell, notice) => {
    const { opener, said } = await mount({}, makeShell());
    act(() => opener().open({ kind: 'bundle', id: 'b1', title: 'Writing kit' }));
    await settle();
    expect(said).toEqual([[notice, 'danger']]);
    expect([opener().busy, opener().sheet]).toEqual([null, null]);
  });

  it.each<ContentTarget>([
    { kind: 'tool', id: 'x' },
    { kind: 'product', id: 'x' },
    { kind: 'link', url: 'https://example.com/' },
    { kind: 'find', slug: 'x' },
  ])('does nothing for a $kind target whose action is missing', async (target) => {
    const { opener, said, shell } = await mount({});
    act(() => opener().open(target));
    await settle();
    expect([said, shell?.calls, opener().busy]).toEqual([[], [], null]);
  });

  it('keys targets by address, slug or id', async () => {
    const { opener } = await mount({});
    const keyOf = opener().keyOf;
    expect([
      keyOf({ kind: 'link', url: 'https://example.com/' }),
      keyOf({ kind: 'find', slug: 'pdf' }),
      keyOf({ kind: 'bundle', id: 'b1', title: 'T' }),
      keyOf({ kind: 'tool', id: 't1' }),
      keyOf({ kind: 'product', id: 'p1' }),
    ]).toEqual(['https://example.com/', 'pdf', 'b1', 't1', 'p1']);
  });
});

describe('useCanOpenLink', { timeout: RELOAD_TIMEOUT_MS }, () => {
  const targets: Array<ContentTarget | null> = [
    null,
    { kind: 'tool', id: 'x' },
    { kind: 'find', slug: 'x' },
    { kind: 'bundle', id: 'x', title: 'X' },
    { kind: 'product', id: 'x' },
    { kind: 'link', url: 'https://example.com/' },
  ];

  it.each<[what: string, actions: ContentActions, answers: boolean[]]>([
    ['no actions', {}, [false, false, false, true, false, false]],
    ['every action', { openTool: vi.fn(), openItem: vi.fn(), openLink: vi.fn() }, [false, true, true, true, true, true]],
    ['only openLink', { openLink: vi.fn() }, [false, false, false, true, true, true]],
    ['only openTool and openItem', { openTool: vi.fn(), openItem: vi.fn() }, [false, true, true, true, false, false]],
  ])('with %s', async (_what, actions, answers) => {
    const { canOpen } = await mount(actions);
    expect(targets.map((target) => canOpen()(target))).toEqual(answers);
  });
});
