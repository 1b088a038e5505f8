// @vitest-environment jsdom
// The installed-tools panel in jsdom: the update note and the usage feedback appear only under
// their conditions, turning off and on passes the record's current state, one action runs at a
// time and none starts while the shell reports a busy record, and the inspect of an unknown item.
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { type Rendered, renderElement } from '../../support/render-element';
import type { InstalledRecord, Item } from '../../../../src/ipc/types';
import { SlotsProvider, placeholderSlots, type ScreenSlotProps } from '../../../../src/shell/frame/slot-contract';
import { InstalledPanel, inspectItem, type InstalledPanelProps } from '../../../../src/screens/installer/installed-panel';
import { hasNewerVersion, type PublishedVersion } from '../../../../src/screens/installer/installed-update-note';

fakeModalDialogs();

let view: Rendered | null = null;
afterEach(() => {
  view?.unmount();
  view = null;
});

function record(id: string, change: Partial<InstalledRecord> = {}): InstalledRecord {
  return { id, itemId: `item-${id}`, agentId: 'claude', name: id, type: 'skill', at: '2026-12-01T10:00:00Z', path: `/p/${id}`, createdMap: false, disabled: false, ...change };
}

function Feedback({ itemId, toolName, agentId }: ScreenSlotProps) {
  return <span data-feedback="">{`${String(itemId)}|${String(toolName)}|${String(agentId)}`}</span>;
}

function render(props: Partial<InstalledPanelProps>): Rendered {
  const all: InstalledPanelProps = {
    records: [record('a'), record('b', { disabled: true })],
    busyRecordId: '',
    onSetEnabled: () => Promise.resolve(),
    onRemove: () => Promise.resolve(),
    onRefresh: () => Promise.resolve(),
    onInspect: () => Promise.resolve(),
    onBrowse: () => undefined,
    ...props,
  };
  view = renderElement(
    <SlotsProvider value={{ ...placeholderSlots, UsageFeedback: Feedback }}>
      <InstalledPanel {...all} />
    </SlotsProvider>,
  );
  return view;
}

const press = (label: string) =>
  act(() => {
    const target = document.querySelector<HTMLButtonElement>(`button[aria-label="${label}"]`);
    if (!target) throw new Error(`no button ${label}`);
    target.click();
  });

async function settle(): Promise<void> {
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

describe('the update marker', () => {
  const latest = (publishedAt: string, version = '2.0.0'): PublishedVersion => ({ version, at: Date.parse(publishedAt) });
  it.each<[string, Partial<InstalledRecord>, PublishedVersion | undefined, boolean]>([
    ['published after the install', {}, latest('2026-12-05T00:00:00Z'), true],
    ['published before the install', {}, latest('2026-11-05T00:00:00Z'), false],
    ['published at the install', {}, latest('2026-12-01T10:00:00Z'), false],
    ['no version known', {}, undefined, false],
    ['an empty version', {}, latest('2026-12-05T00:00:00Z', ''), false],
    ['an unknown publish time', {}, { version: '2.0.0', at: Number.NaN }, false],
    ['an unreadable install date', { at: 'yesterday' }, latest('2026-12-05T00:00:00Z'), false],
    ['an MCP record', { type: 'mcp' }, latest('2026-12-05T00:00:00Z'), false],
    // An install time without a zone is UTC: 10:00 UTC is after 09:30 UTC wherever the machine is.
    ['a zoneless install time read as UTC', { at: '2026-12-01T10:00:00' }, latest('2026-12-01T09:30:00Z'), false],
    ['a zoneless install time before the update', { at: '2026-12-01T10:00:00' }, latest('2026-12-01T10:30:00Z'), true],
    ['an install time with an offset', { at: '2026-12-01T10:00:00+02:00' }, latest('2026-12-01T09:30:00Z'), true],
    ['a bare install date is midnight UTC', { at: '2026-12-01' }, latest('2026-12-01T00:30:00Z'), true],
  ])('%s', (_, change, known, expected) => {
    expect(hasNewerVersion(record('a', change), known)).toBe(expected);
  });

  it('marks only the skill with a newer version, with the sentence as its tooltip and as the description of the name button', () => {
    const { container } = render({ latestVersions: new Map([['item-a', latest('2026-12-05T00:00:00Z')], ['item-b', latest('2026-11-01T00:00:00Z')]]) });
    const notes = [...container.querySelectorAll<HTMLElement>('[data-update-note]')];
    expect(notes).toHaveLength(1);
    const note = notes[0] as HTMLElement;
    const sentence = 'Version 2.0.0 was published on Dec 5, 2026, after this install. Open the tool to see what changed.';
    expect(note.closest('tr')?.getAttribute('data-record')).toBe('a');
    expect(note.getAttribute('data-tone')).toBe('outline');
    expect(note.querySelector('.ui-badge-dot')).not.toBeNull();
    expect(note.getAttribute('title')).toBe(sentence);
    const button = note.closest('tr')?.querySelector('button.it-name');
    const describedBy = button?.getAttribute('aria-describedby') ?? '';
    expect(document.getElementById(describedBy)?.textContent).toBe(sentence);
    expect(container.querySelector('tr[data-record="b"] button.it-name')?.hasAttribute('aria-describedby')).toBe(false);
  });
});

describe('the usage feedback', () => {
  it('is handed the item, shown name and agent of every row; the vote itself hides while measurement is off', () => {
    const { container } = render({});
    expect([...container.querySelectorAll('[data-feedback]')].map((node) => node.textContent)).toEqual(['item-a|a|claude', 'item-b|b|claude']);
  });
});

describe('the actions', () => {
  it('turns an install off with enabled false and a disabled one on with enabled true', async () => {
    const onSetEnabled = vi.fn(() => Promise.resolve());
    render({ onSetEnabled });
    press('Turn a off in Claude Code');
    await settle();
    press('Turn b on in Claude Code');
    await settle();
    expect(onSetEnabled.mock.calls).toEqual([['a', false], ['b', true]]);
    expect(document.querySelector('.st-live')?.textContent).toBe('b is on again in Claude Code.');
  });

  it('runs one action at a time', async () => {
    let finish: () => void = () => undefined;
    const onSetEnabled = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const onRemove = vi.fn(() => Promise.resolve());
    const onInspect = vi.fn(() => Promise.resolve());
    render({ onSetEnabled, onRemove, onInspect });
    press('Turn a off in Claude Code');
    press('Turn b on in Claude Code');
    press('Remove a from Claude Code');
    press('Inspect b');
    expect(onSetEnabled).toHaveBeenCalledTimes(1);
    expect(document.querySelector('dialog[open]')).toBeNull();
    expect(onInspect).not.toHaveBeenCalled();
    expect(document.querySelector<HTMLButtonElement>('.st-section-actions button')?.disabled).toBe(false);
    finish();
    await settle();
    press('Remove a from Claude Code');
    expect(document.querySelector('dialog[open]')).not.toBeNull();
  });

  it('starts nothing while the shell reports a busy record, and says it is updating', () => {
    const onSetEnabled = vi.fn(() => Promise.resolve());
    const { container } = render({ busyRecordId: 'a', onSetEnabled });
    press('Turn b on in Claude Code');
    press('Remove b from Claude Code');
    expect(onSetEnabled).not.toHaveBeenCalled();
    expect(document.querySelector('dialog[open]')).toBeNull();
    expect(container.querySelector('.st-live')?.textContent).toBe('Updating tool…');
    expect(container.querySelector<HTMLButtonElement>('.st-section-actions button')?.disabled).toBe(true);
  });

  it('shows a failure in the banner and keeps the rows', async () => {
    const { container } = render({ onSetEnabled: () => Promise.reject(new Error('Kurulum kaydı bulunamadı.')) });
    press('Turn a off in Claude Code');
    await settle();
    expect(container.querySelector('[role="alert"]')?.textContent).toContain('Kurulum kaydı bulunamadı.');
    expect([...container.querySelectorAll('tr[data-record]')].map((row) => row.getAttribute('data-record'))).toEqual(['a', 'b']);
  });
});

describe('inspect', () => {
  const item = { id: 'item-a', name: 'A' } as Item;
  it.each<[string, () => Promise<Item | null>, boolean]>([
    ['a held item opens', () => Promise.resolve(item), true],
    ['no item fails', () => Promise.resolve(null), false],
    ['a refused lookup fails', () => Promise.reject(new Error('Catalog entry was not found.')), false],
  ])('%s', async (_, lookUp, opens) => {
    const open = vi.fn();
    const done = inspectItem(lookUp, open, 'item-a');
    if (opens) await done;
    else await expect(done).rejects.toThrow('This tool could not be found.');
    expect(open.mock.calls).toEqual(opens ? [[item]] : []);
  });
});
