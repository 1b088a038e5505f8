// @vitest-environment jsdom
// A document link's road out of the application: the dialogs, one open at a time, answers of
// abandoned opens dropped, and inside the desktop the site's pages in the site-flow window.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { type Rendered, renderElement } from '../../support/render-element';
import { SITE_URL } from '../../../../src/config/build-settings';

// Every test loads the interface's modules afresh; the first load takes seconds on a busy machine.
const RELOAD_TIMEOUT_MS = 20_000;

type LinkModule = typeof import('../../../../src/shell/links/document-link');

const OUTSIDE = 'https://github.com/example/skills';
const SITE_PAGE = `${SITE_URL}/communities/pdf?tab=files#top`;

fakeModalDialogs();

let view: Rendered | null = null;

afterEach(() => {
  view?.unmount();
  view = null;
  installShell(null);
});

async function loadLink(shell: FakeShell | null = null): Promise<LinkModule> {
  installShell(shell);
  // The link loads the site module on its first click: loaded here, it answers at once.
  await import('../../../../src/ipc/site');
  return import('../../../../src/shell/links/document-link');
}

/** Lets pending promises and the next turn of the event loop run inside act. */
async function settle(): Promise<void> {
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

interface Deferred {
  promise: Promise<void>;
  resolve: () => void;
  reject: (reason: unknown) => void;
}

function deferred(): Deferred {
  let resolve!: () => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<void>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

const anchor = () => view?.container.querySelector('a') ?? null;
const openDialogs = () => [...document.querySelectorAll('dialog[open]')];
const dialogTitle = () => openDialogs().map((dialog) => dialog.querySelector('.ui-dialog-title')?.textContent);

async function click(element: Element | null | undefined): Promise<void> {
  if (!(element instanceof HTMLElement)) throw new Error('nothing to click');
  act(() => element.click());
  await settle();
}

function button(label: string): HTMLButtonElement | undefined {
  return [...document.querySelectorAll<HTMLButtonElement>('dialog[open] button')].find(
    (candidate) => candidate.textContent === label,
  );
}

describe('in the browser preview', { timeout: RELOAD_TIMEOUT_MS }, () => {
  it('shows plain text for an address that is not plain https', async () => {
    const { DocumentLink } = await loadLink();
    view = renderElement(<DocumentLink href="http://example.com/" content="mirror" />);
    expect(view.container.innerHTML).toBe('mirror');
  });

  it('asks before opening, opens once confirmed and focuses the link again', async () => {
    const { DocumentLink } = await loadLink();
    const openDocument = vi.fn(() => Promise.resolve());
    view = renderElement(<DocumentLink href={OUTSIDE} content="repo" openDocument={openDocument} />);
    await click(anchor());
    expect(dialogTitle()).toEqual(['Open in your web browser?']);
    // At the end of the body, outside the element that holds the link.
    expect(view.container.querySelector('dialog')).toBeNull();
    expect(document.body.lastElementChild?.tagName).toBe('DIALOG');
    await click(button('Open in browser'));
    expect(openDocument.mock.calls).toEqual([[OUTSIDE]]);
    expect(openDialogs()).toEqual([]);
    expect(document.activeElement).toBe(anchor());
  });

  it('stays, and gives the focus back to the link on the next turn', async () => {
    const { DocumentLink } = await loadLink();
    const openDocument = vi.fn(() => Promise.resolve());
    view = renderElement(<DocumentLink href={OUTSIDE} content="repo" openDocument={openDocument} />);
    await click(anchor());
    act(() => button('Stay in ZUV skills')?.click());
    expect(openDialogs()).toEqual([]);
    expect(document.activeElement).not.toBe(anchor());
    await settle();
    expect(document.activeElement).toBe(anchor());
    expect(openDocument).not.toHaveBeenCalled();
  });

  it('runs one open at a time and shows the link busy meanwhile', async () => {
    const { DocumentLink } = await loadLink();
    const answer = deferred();
    const openDocument = vi.fn(() => answer.promise);
    view = renderElement(<DocumentLink href={OUTSIDE} content="repo" openDocument={openDocument} />);
    await click(anchor());
    await click(button('Open in browser'));
    expect(anchor()?.getAttribute('aria-busy')).toBe('true');
    await click(anchor());
    await click(button('Open in browser'));
    expect(openDocument).toHaveBeenCalledTimes(1);
    answer.resolve();
    await settle();
    expect(anchor()?.hasAttribute('aria-busy')).toBe(false);
  });

  it('shows the failure dialog on a failed open, and a successful retry closes it', async () => {
    const { DocumentLink } = await loadLink();
    const retry = deferred();
    const openDocument = vi.fn().mockRejectedValueOnce('refused').mockReturnValueOnce(retry.promise);
    view = renderElement(<DocumentLink href={OUTSIDE} content="repo" openDocument={openDocument} />);
    await click(anchor());
    await click(button('Open in browser'));
    expect(dialogTitle()).toEqual(['Could not open link.']);
    await click(button('Try again'));
    expect(document.querySelector('dialog[open] .dk-link-feedback')?.textContent).toBe('Opening browser…');
    expect(button('Try again')?.getAttribute('aria-busy')).toBe('true');
    retry.resolve();
    await settle();
    expect(openDialogs()).toEqual([]);
    expect(document.activeElement).toBe(anchor());
  });

  it('drops the answer of an open abandoned by closing the failure dialog', async () => {
    const { DocumentLink } = await loadLink();
    const late = deferred();
    const openDocument = vi.fn().mockRejectedValueOnce('refused').mockReturnValueOnce(late.promise);
    view = renderElement(<DocumentLink href={OUTSIDE} content="repo" openDocument={openDocument} />);
    await click(anchor());
    await click(button('Open in browser'));
    await click(button('Try again'));
    await click(document.querySelector('dialog[open] .ui-dialog-close'));
    expect(openDialogs()).toEqual([]);
    expect(anchor()?.hasAttribute('aria-busy')).toBe(false);
    late.reject('refused late');
    await settle();
    expect(openDialogs()).toEqual([]);
    // The running mark ended with the close: a new open starts at once.
    openDocument.mockResolvedValueOnce(undefined);
    await click(anchor());
    await click(button('Open in browser'));
    expect(openDocument).toHaveBeenCalledTimes(3);
  });

  it('starts fresh for a new href, and an open of the old one counts for nothing', async () => {
    const { DocumentLink } = await loadLink();
    const late = deferred();
    const openDocument = vi.fn(() => late.promise);
    view = renderElement(<DocumentLink href={OUTSIDE} content="repo" openDocument={openDocument} />);
    await click(anchor());
    await click(button('Open in browser'));
    view.rerender(<DocumentLink href={`${OUTSIDE}/wiki`} content="wiki" openDocument={openDocument} />);
    expect(anchor()?.hasAttribute('aria-busy')).toBe(false);
    late.reject('refused');
    await settle();
    expect(openDialogs()).toEqual([]);
  });
});

describe('inside the desktop', { timeout: RELOAD_TIMEOUT_MS }, () => {
  it('opens a page of the site in the site-flow window, with no dialog', async () => {
    const shell = createFakeShell();
    shell.answer('site_flow_open', 'flow-1');
    const { DocumentLink } = await loadLink(shell);
    view = renderElement(<DocumentLink href={SITE_PAGE} content="community" />);
    await click(anchor());
    expect(shell.calls).toEqual([
      { command: 'site_flow_open', args: { request: { kind: 'page', path: 'communities/pdf?tab=files#top' } } },
    ]);
    expect(openDialogs()).toEqual([]);
  });

  it('falls back to the external-link dialog when the flow cannot open', async () => {
    const shell = createFakeShell();
    shell.answer('site_flow_open', 'Command site_flow_open not found', true);
    const { DocumentLink } = await loadLink(shell);
    view = renderElement(<DocumentLink href={SITE_PAGE} content="community" />);
    await click(anchor());
    expect(dialogTitle()).toEqual(['Open in your web browser?']);
    await click(button('Open in browser'));
    expect(shell.calls.map((call) => call.command)).toEqual(['site_flow_open', 'open_document_link']);
    expect(shell.calls[1]?.args).toEqual({ url: SITE_PAGE });
  });

  it.each([
    ['another host', OUTSIDE],
    ['a sign-in page of the site', `${SITE_URL}/auth/login`],
  ])('asks the dialog for %s without trying the flow', async (_what, href) => {
    const shell = createFakeShell();
    const { DocumentLink } = await loadLink(shell);
    view = renderElement(<DocumentLink href={href} content="link" />);
    await click(anchor());
    expect(dialogTitle()).toEqual(['Open in your web browser?']);
    expect(shell.calls).toEqual([]);
  });
});
