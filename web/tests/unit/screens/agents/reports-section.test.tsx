// @vitest-environment jsdom
// The reports section with a mocked client and fake timers: what it loads when it opens, the
// minute's summary and the ten minutes' send while sharing is on in the desktop app, the
// runner's reload and change callback, the error callout's texts and the figures it shows.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../../src/i18n/language';
import type { ReportAgentStatus, ReportSetup, ReportsSummary, SyncReport } from '../../../../src/ipc';
import { emptyReportsSummary } from '../../../../src/ipc';
import type { ReportsClient } from '../../../../src/screens/agents/health-client';
import { type MeasurementBlockProps, ReportsSection } from '../../../../src/screens/agents/reports-section';
import { deferred } from '../../support/deferred';
import { type Rendered, renderElement } from '../../support/render-element';

const MINUTE = 60_000;

function summary(change: Partial<ReportsSummary> = {}): ReportsSummary {
  return { ...emptyReportsSummary(), inbox: '/home/ada/.zuv/reports/inbox', ...change };
}

function agent(agentId: string, name: string, change: Partial<ReportAgentStatus> = {}): ReportAgentStatus {
  return { agentId, name, enabled: true, state: 'current', path: `/home/ada/.${agentId}/skills/zuv-report`, sharedWith: [], ...change };
}

const SETUP: ReportSetup = { collect: true, off: [], agents: [agent('codex', 'Codex'), agent('claude', 'Claude Code')] };
const SYNCED: SyncReport = { at: 0, attempted: 1, sent: 1, rejected: 0, pending: 0, accepted: 1, duplicate: 0 };

type Mocked = { [K in keyof ReportsClient]: ReportsClient[K] extends (...args: infer A) => infer R ? ReturnType<typeof vi.fn<(...args: A) => R>> : ReportsClient[K] };

/** A client that answers `answer` to every summary unless a test says otherwise. */
function client(native = true, answer: ReportsSummary = summary()): Mocked {
  return {
    native,
    agentHealth: vi.fn(() => Promise.resolve([])),
    repairInstall: vi.fn(() => Promise.resolve(null)),
    reportSetup: vi.fn(() => Promise.resolve(SETUP)),
    setReportCollect: vi.fn(() => Promise.resolve(SETUP)),
    setReportAgent: vi.fn(() => Promise.resolve(SETUP)),
    reportsSummary: vi.fn(() => Promise.resolve(answer)),
    reportsSync: vi.fn(() => Promise.resolve(SYNCED)),
    setReportUpload: vi.fn(() => Promise.resolve(true)),
  };
}

let view: Rendered | null = null;

function open(fake: Mocked, props: { onChange?: () => void; measurementBlock?: (props: MeasurementBlockProps) => null } = {}): Rendered {
  view = renderElement(<ReportsSection client={fake as ReportsClient} {...props} />);
  return view;
}

/** Lets the answers in flight arrive and the views render them. */
async function settle(): Promise<void> {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });
}

async function advance(ms: number): Promise<void> {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

async function click(element: Element | null | undefined): Promise<void> {
  if (!(element instanceof HTMLElement)) throw new Error('nothing to click');
  await act(async () => {
    element.click();
    await vi.advanceTimersByTimeAsync(0);
  });
}

const $ = (selector: string) => document.querySelector(selector);
const button = (name: string) => [...document.querySelectorAll('button')].find((node) => node.textContent === name || node.getAttribute('aria-label') === name);
const collectSwitch = () => $('[aria-labelledby="reports-collect-label"]');
const bannerDetail = () => $('#settings-reports .ag-messages .ag-banner-detail')?.textContent;
const flashText = () => $('#settings-reports .ag-messages [role="status"]')?.textContent;

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  view?.unmount();
  view = null;
  vi.useRealTimers();
  setLanguage('en');
});

describe('loading and timers', () => {
  it('loads health, summary and setup once when it opens, then the summary every minute until it closes', async () => {
    const fake = client();
    open(fake);
    await settle();
    expect([fake.agentHealth.mock.calls.length, fake.reportsSummary.mock.calls.length, fake.reportSetup.mock.calls.length]).toEqual([1, 1, 1]);

    await advance(MINUTE - 1);
    expect(fake.reportsSummary).toHaveBeenCalledTimes(1);
    await advance(1);
    expect(fake.reportsSummary).toHaveBeenCalledTimes(2);
    await advance(3 * MINUTE);
    expect(fake.reportsSummary).toHaveBeenCalledTimes(5);
    expect(fake.reportsSync).not.toHaveBeenCalled();
    expect([fake.agentHealth.mock.calls.length, fake.reportSetup.mock.calls.length]).toEqual([1, 1]);

    view?.unmount();
    view = null;
    await advance(30 * MINUTE);
    expect(fake.reportsSummary).toHaveBeenCalledTimes(5);
    expect(fake.reportsSync).not.toHaveBeenCalled();
  });

  it('sends, then reads the summary, every ten minutes while sharing is on', async () => {
    const fake = client(true, summary({ uploadEnabled: true, pending: 2 }));
    const order: string[] = [];
    fake.reportsSync.mockImplementation(() => {
      order.push('sync');
      return Promise.resolve(SYNCED);
    });
    fake.reportsSummary.mockImplementation(() => {
      order.push('summary');
      return Promise.resolve(summary({ uploadEnabled: true, pending: 2 }));
    });
    open(fake);
    await settle();
    await advance(10 * MINUTE - 1);
    expect(fake.reportsSync).not.toHaveBeenCalled();
    order.length = 0;
    await advance(1);
    // At ten minutes the minute's summary and the send's both run; the send's summary follows it.
    expect(fake.reportsSync).toHaveBeenCalledTimes(1);
    expect(order.indexOf('sync')).toBeLessThan(order.lastIndexOf('summary'));
    expect(order.filter((call) => call === 'summary')).toHaveLength(2);
    await advance(10 * MINUTE);
    expect(fake.reportsSync).toHaveBeenCalledTimes(2);
  });

  it('goes on reading the summary after a failed send, and ignores the failure', async () => {
    const fake = client(true, summary({ uploadEnabled: true, pending: 2 }));
    fake.reportsSync.mockImplementation(() => Promise.reject('Rapor gönderimi kapalı.'));
    open(fake);
    await settle();
    await advance(10 * MINUTE);
    expect(fake.reportsSync).toHaveBeenCalledTimes(1);
    // Ten from the minute's timer, one after the send, one when the section opened.
    expect(fake.reportsSummary).toHaveBeenCalledTimes(12);
    expect($('#settings-reports .ag-messages')?.textContent).toBe('');
  });

  it('stops sending when sharing goes off and restarts the ten minutes when it comes on again', async () => {
    const fake = client();
    const answers = [summary({ uploadEnabled: true, pending: 1 })];
    fake.reportsSummary.mockImplementation(() => Promise.resolve(answers[answers.length - 1] as ReportsSummary));
    open(fake);
    await settle();
    await advance(5 * MINUTE);
    answers.push(summary({ uploadEnabled: false, pending: 1 }));
    await advance(MINUTE);
    answers.push(summary({ uploadEnabled: true, pending: 1 }));
    // On again at seven minutes: the first send comes ten minutes later, not at ten.
    await advance(MINUTE);
    await advance(10 * MINUTE - 1);
    expect(fake.reportsSync).not.toHaveBeenCalled();
    await advance(1);
    expect(fake.reportsSync).toHaveBeenCalledTimes(1);
  });

  it('never sends in the browser preview, even when a summary says sharing is on', async () => {
    const fake = client(false, summary({ uploadEnabled: true, pending: 4 }));
    open(fake);
    await settle();
    await advance(30 * MINUTE);
    expect(fake.reportsSync).not.toHaveBeenCalled();
    expect(fake.reportsSummary).toHaveBeenCalledTimes(31);
  });

  it('shows a failed first summary in the callout, and keeps later failures quiet and the last summary shown', async () => {
    const fake = client();
    fake.reportsSummary.mockImplementationOnce(() => Promise.reject('Could not access reports.'));
    open(fake);
    await settle();
    expect($('#settings-reports .ag-banner-title')?.textContent).toBe('That did not work.');
    expect(bannerDetail()).toBe('Could not access reports.');

    fake.reportsSummary.mockImplementationOnce(() => Promise.resolve(summary({ total: 7, pending: 7 })));
    await advance(MINUTE);
    expect($('[data-figure="reports"] dd')?.textContent).toBe('7');
    fake.reportsSummary.mockImplementationOnce(() => Promise.reject('Could not access reports.'));
    await click(button('Check again'));
    expect(bannerDetail()).toBe('Could not access reports.');
    fake.reportsSummary.mockImplementationOnce(() => Promise.reject('later'));
    await advance(MINUTE);
    expect($('[data-figure="reports"] dd')?.textContent).toBe('7');
    expect(bannerDetail()).toBe('Could not access reports.');
  });

  it('keeps the empty setup when the setup cannot be read', async () => {
    const fake = client();
    fake.reportSetup.mockImplementation(() => Promise.reject('Could not access reports.'));
    open(fake);
    await settle();
    expect(document.querySelectorAll('.ag-report-agent')).toHaveLength(0);
    expect(collectSwitch()?.getAttribute('aria-checked')).toBe('false');
    expect($('#settings-reports .ag-messages')?.textContent).toBe('');
  });
});

describe('the action runner', () => {
  it('reloads health, summary and setup at once after an action, then flashes and tells the host', async () => {
    const fake = client();
    const onChange = vi.fn();
    open(fake, { onChange });
    await settle();
    const health = deferred<[]>();
    const answered = deferred<ReportsSummary>();
    const setup = deferred<ReportSetup>();
    fake.agentHealth.mockImplementationOnce(() => health.promise);
    fake.reportsSummary.mockImplementationOnce(() => answered.promise);
    fake.reportSetup.mockImplementationOnce(() => setup.promise);

    await click(button('Check again'));
    // All three asked before any answered.
    expect([fake.agentHealth.mock.calls.length, fake.reportsSummary.mock.calls.length, fake.reportSetup.mock.calls.length]).toEqual([2, 2, 2]);
    expect(button('Check again')?.getAttribute('aria-busy')).toBe('true');
    expect(collectSwitch()?.getAttribute('aria-busy')).toBe('false');
    await click(collectSwitch());
    expect(fake.setReportCollect).not.toHaveBeenCalled();
    expect(onChange).not.toHaveBeenCalled();

    health.resolve([]);
    answered.resolve(summary({ total: 3 }));
    await settle();
    expect(flashText()).toBeUndefined();
    setup.resolve(SETUP);
    await settle();
    expect(flashText()).toBe('Checked again.');
    expect($('[data-figure="reports"] dd')?.textContent).toBe('3');
    expect(onChange).toHaveBeenCalledTimes(1);
    expect(button('Check again')?.hasAttribute('disabled')).toBe(false);
  });

  it('neither reloads nor tells the host when the action fails, and words a bracketed installer code', async () => {
    const fake = client();
    const onChange = vi.fn();
    fake.setReportUpload.mockImplementation(() => Promise.reject('[pin-unreachable] Sabit sürüm bulunamadı.'));
    open(fake, { onChange });
    await settle();
    await click($('[aria-labelledby="reports-upload-label"]'));
    expect(fake.setReportUpload).toHaveBeenCalledWith(true);
    expect(bannerDetail()).toBe(
      'This version is not on the repository’s main branch or in its releases (it may come from a fork), so nothing was installed.',
    );
    expect([fake.agentHealth.mock.calls.length, fake.reportsSummary.mock.calls.length, fake.reportSetup.mock.calls.length]).toEqual([1, 1, 1]);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('shows a failed reload in the callout and still tells the host, since the action went through', async () => {
    const fake = client();
    const onChange = vi.fn();
    open(fake, { onChange });
    await settle();
    fake.reportsSummary.mockImplementationOnce(() => Promise.reject('Could not access reports.'));
    await click($('[aria-labelledby="reports-upload-label"]'));
    expect(bannerDetail()).toBe('Could not access reports.');
    expect(flashText()).toBeUndefined();
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it('keeps the answered setup and names each agent with an error on its own line', async () => {
    const fake = client();
    const onChange = vi.fn();
    const failed: ReportSetup = {
      collect: true,
      off: [],
      agents: [
        agent('codex', 'Codex', { state: 'missing', path: undefined, error: 'Klasöre yazılamadı: /home/ada/.codex/skills' }),
        agent('claude', 'Claude Code'),
        agent('gemini', 'Gemini CLI', { state: 'missing', path: undefined, error: 'Permission denied' }),
      ],
    };
    fake.reportSetup.mockImplementation(() => Promise.resolve({ collect: null, off: [], agents: [] }));
    fake.setReportCollect.mockImplementation(() => Promise.resolve(failed));
    open(fake, { onChange });
    await settle();
    await click(collectSwitch());
    expect(fake.setReportCollect).toHaveBeenCalledWith(true);
    expect(bannerDetail()).toBe('Error: Codex: Klasöre yazılamadı: /home/ada/.codex/skills\nGemini CLI: Permission denied');
    expect(collectSwitch()?.getAttribute('aria-checked')).toBe('true');
    expect($('[data-agent="codex"] [data-report-status]')?.textContent).toBe(
      'Not in place yet. ZUV adds it again when the app starts. · Klasöre yazılamadı: /home/ada/.codex/skills',
    );
    expect(fake.reportSetup).toHaveBeenCalledTimes(1);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('fails an agent switch with that agent’s error alone, and flashes one that went through', async () => {
    const fake = client();
    const off: ReportSetup = { ...SETUP, off: ['claude'], agents: [agent('codex', 'Codex', { error: 'Other agent' }), agent('claude', 'Claude Code', { enabled: false })] };
    fake.setReportAgent.mockImplementationOnce(() => Promise.resolve(off));
    open(fake);
    await settle();
    await click(button('Reports from Claude Code'));
    expect(fake.setReportAgent).toHaveBeenCalledWith('claude', false);
    expect(flashText()).toBe('Reports from Claude Code are off.');

    fake.setReportAgent.mockImplementationOnce(() => Promise.resolve({ ...SETUP, agents: [agent('codex', 'Codex', { error: 'Permission denied' }), agent('claude', 'Claude Code')] }));
    await click(button('Reports from Codex'));
    expect(bannerDetail()).toBe('Error: Permission denied');
  });

  it('reloads and tells the host when the measurement block reports a change, ignoring a failed reload', async () => {
    const fake = client();
    const onChange = vi.fn();
    let changed: () => void = () => undefined;
    const Block = ({ onChange: blockChanged }: MeasurementBlockProps) => {
      changed = blockChanged;
      return null;
    };
    open(fake, { onChange, measurementBlock: Block });
    await settle();
    fake.reportsSummary.mockImplementationOnce(() => Promise.reject('Could not access reports.'));
    await act(async () => {
      changed();
      await vi.advanceTimersByTimeAsync(0);
    });
    expect([fake.agentHealth.mock.calls.length, fake.reportsSummary.mock.calls.length, fake.reportSetup.mock.calls.length]).toEqual([2, 2, 2]);
    expect(onChange).toHaveBeenCalledTimes(1);
    expect($('#settings-reports .ag-messages')?.textContent).toBe('');
  });
});

describe('the figures', () => {
  it.each<[number, number, string, string]>([
    [4.0, 67, '4 / 5', '67%'],
    [4.33, 100, '4.3 / 5', '100%'],
  ])('writes a rating of %s and a success of %s', async (rating, success, shownRating, shownSuccess) => {
    const fake = client(true, summary({ total: 3, overall: { key: 'all', reports: 3, success, rating, tokens: 1501 } }));
    open(fake);
    await settle();
    expect($('[data-figure="rating"] dd')?.textContent).toBe(shownRating);
    expect($('[data-figure="success"] dd')?.textContent).toBe(shownSuccess);
    expect($('[data-figure="tokens"] dd')?.textContent).toBe('1,501');
    expect($('[data-figure="reports"] dd')?.textContent).toBe('3');
  });

  it('shows the first eight of twelve skill rows, without their kind', async () => {
    const skills = Array.from({ length: 12 }, (_, index) => ({ key: `k:skill-${index}`, reports: 20 - index, success: 50, rating: 3, tokens: 10 }));
    const fake = client(true, summary({ total: 20, skills }));
    open(fake);
    await settle();
    const keys = [...document.querySelectorAll('.ag-skill-table tbody th')].map((cell) => cell.textContent);
    expect(keys).toEqual(['skill-0', 'skill-1', 'skill-2', 'skill-3', 'skill-4', 'skill-5', 'skill-6', 'skill-7']);
    expect($('.ag-reports-empty')).toBeNull();
  });
});
