// @vitest-environment jsdom
// The measurement settings over a scripted desktop shell and a fake clock: the first load and
// "Try again", the switch with a late status answer, the failed switch, the 15-second status
// poll while a deletion is pending, the minute's recent reports while measurement is on, and
// the deletion with and without a registered installation.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installShell } from '../../support/fake-shell';
import { deferred } from '../../support/deferred';
import { failing, installScriptedShell, type ScriptedShell } from '../../support/measurement-shell';
import { fakeModalDialogs } from '../../support/modal-dialog';
import { loadBeforeTests } from '../../support/load-before-tests';
import type { Rendered } from '../../support/render-element';

fakeModalDialogs();
loadBeforeTests(() => Promise.all([import('react'), import('../../support/render-element'), import('../../../../src/screens/agents/measurement-settings')]));

type Act = typeof import('react').act;

const OFF = { enabled: false, registered: false, deletionPending: false };
const ON = { enabled: true, registered: true, deletionPending: false };
const PENDING = { enabled: false, registered: true, deletionPending: true };
const REGISTERED_OFF = { enabled: false, registered: true, deletionPending: false };
const SECOND = 1000;

let shell: ScriptedShell;
let view: Rendered | null = null;
let act: Act;
const onChange = vi.fn();

async function open(): Promise<void> {
  ({ act } = await import('react'));
  const { renderElement } = await import('../../support/render-element');
  const { MeasurementSettings } = await import('../../../../src/screens/agents/measurement-settings');
  view = renderElement(<MeasurementSettings onChange={onChange} />);
  await advance(0);
}

async function advance(ms: number): Promise<void> {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const button = (name: string) =>
  [...document.querySelectorAll<HTMLButtonElement>('button')].find((node) => node.textContent === name || node.getAttribute('aria-label') === name);

async function press(element: HTMLElement | null | undefined): Promise<void> {
  if (!element) throw new Error('nothing to press');
  await act(async () => {
    element.click();
    await vi.advanceTimersByTimeAsync(0);
  });
}

const measurementSwitch = () => document.querySelector<HTMLButtonElement>('[aria-labelledby="measurement-switch-label"]');
const message = () => document.querySelector('.ag-measurement-message');
const deleteRowText = () => [...document.querySelectorAll('.st-row')].find((row) => row.textContent?.includes('Delete this installation’s data'))?.textContent ?? null;

function report(id: string, skills: string[], agent = 'claude', at = Date.UTC(2026, 11, 3)) {
  return { report: { id, at, agent: { name: agent }, skills: skills.map((key) => ({ id: key })) }, status: 'local', attempts: 0, receivedAt: at };
}

beforeEach(() => {
  vi.useFakeTimers();
  onChange.mockReset();
  shell = installScriptedShell();
  shell.respond('reports_list', () => []);
});

afterEach(() => {
  view?.unmount();
  view = null;
  vi.useRealTimers();
  installShell(null);
});

describe('the first load', () => {
  it('puts "Try again" in the switch’s place after a failed first load, and the switch back once a load succeeds', async () => {
    shell.respond('get_measurement_status', failing('Could not access reports.'));
    await open();
    expect(measurementSwitch()).toBeNull();
    shell.respond('get_measurement_status', () => OFF);
    await press(button('Try again'));
    expect(button('Try again')).toBeUndefined();
    expect(measurementSwitch()?.getAttribute('aria-checked')).toBe('false');
    expect(measurementSwitch()?.disabled).toBe(false);
    expect(document.body.textContent).not.toContain('Could not access reports.');
  });

  it('keeps the switch disabled until a status is known', async () => {
    const status = deferred<unknown>();
    shell.respond('get_measurement_status', () => status.promise);
    await open();
    expect(measurementSwitch()?.disabled).toBe(true);
    expect(shell.sent('get_measurement_status')).toHaveLength(1);
    status.resolve(ON);
    await advance(0);
    expect(measurementSwitch()?.disabled).toBe(false);
    expect(measurementSwitch()?.getAttribute('aria-checked')).toBe('true');
  });
});

describe('the switch', () => {
  it('keeps what the switch answered over a status that arrives late, and tells the section', async () => {
    const late = deferred<unknown>();
    shell.respond('get_measurement_status', () => OFF);
    await open();
    shell.respond('get_measurement_status', () => late.promise);
    // A view elsewhere asks for the status just before the switch is pressed.
    const { measurementStatus } = await import('../../../../src/ipc/measurement-status');
    void measurementStatus.load();
    shell.respond('set_measurement_enabled', () => ON);
    await press(measurementSwitch());
    expect(shell.sent('set_measurement_enabled')).toEqual([{ enabled: true }]);
    expect(onChange).toHaveBeenCalledTimes(1);
    late.resolve(OFF);
    await advance(0);
    expect(measurementSwitch()?.getAttribute('aria-checked')).toBe('true');
  });

  it('shows its own alert when switching fails, reloads the status and does not tell the section', async () => {
    shell.respond('get_measurement_status', () => OFF);
    await open();
    shell.respond('set_measurement_enabled', failing('Could not access reports.'));
    await press(measurementSwitch());
    expect(message()?.textContent).toBe('Could not change measurement. Try again.');
    expect(message()?.getAttribute('role')).toBe('alert');
    expect(shell.sent('get_measurement_status')).toHaveLength(2);
    expect(onChange).not.toHaveBeenCalled();
    expect(measurementSwitch()?.getAttribute('aria-checked')).toBe('false');
  });

  it('is busy while switching and disabled while a deletion is pending', async () => {
    const answer = deferred<unknown>();
    shell.respond('get_measurement_status', () => OFF);
    shell.respond('set_measurement_enabled', () => answer.promise);
    await open();
    await press(measurementSwitch());
    expect(measurementSwitch()?.getAttribute('aria-busy')).toBe('true');
    answer.resolve(PENDING);
    await advance(0);
    expect(measurementSwitch()?.getAttribute('aria-busy')).toBe('false');
    expect(measurementSwitch()?.disabled).toBe(true);
  });
});

describe('the timers', () => {
  it('loads the status every 15 seconds only while a deletion is pending', async () => {
    shell.respond('get_measurement_status', () => PENDING);
    await open();
    expect(shell.sent('get_measurement_status')).toHaveLength(1);
    await advance(15 * SECOND - 1);
    expect(shell.sent('get_measurement_status')).toHaveLength(1);
    await advance(1);
    expect(shell.sent('get_measurement_status')).toHaveLength(2);
    shell.respond('get_measurement_status', () => REGISTERED_OFF);
    await advance(15 * SECOND);
    expect(shell.sent('get_measurement_status')).toHaveLength(3);
    await advance(60 * SECOND);
    expect(shell.sent('get_measurement_status')).toHaveLength(3);
    expect(deleteRowText()).not.toContain('Deletion is queued.');
  });

  it('asks for 20 reports at once and every minute only while measurement is on, and lists the first five with skills', async () => {
    shell.respond('get_measurement_status', () => OFF);
    await open();
    await advance(120 * SECOND);
    expect(shell.sent('reports_list')).toHaveLength(0);

    const entries = [
      report('r1', ['k:alpha', 'p:beta']),
      report('r2', []),
      report('r3', ['u:gamma'], 'codex'),
      report('r4', ['mcp-delta']),
      report('r5', ['k:epsilon']),
      report('r6', ['k:zeta']),
      report('r7', ['k:eta']),
    ];
    shell.respond('reports_list', () => entries);
    shell.respond('set_measurement_enabled', () => ON);
    await press(measurementSwitch());
    expect(shell.sent('reports_list')).toEqual([{ limit: 20 }]);
    const reports = [...document.querySelectorAll('.ag-recent-report')];
    expect(reports.map((node) => node.getAttribute('data-report'))).toEqual(['r1', 'r3', 'r4', 'r5', 'r6']);
    expect(reports[0]?.querySelector('.ag-recent-head')?.textContent).toBe('Claude Code · Dec 3, 2026');
    expect([...reports[0]!.querySelectorAll('.ag-recent-name')].map((node) => node.textContent)).toEqual(['alpha', 'beta']);
    expect(reports[1]?.querySelector('.ag-recent-name')?.textContent).toBe('gamma');

    await advance(60 * SECOND);
    expect(shell.sent('reports_list')).toHaveLength(2);
    shell.respond('set_measurement_enabled', () => REGISTERED_OFF);
    await press(measurementSwitch());
    expect(document.querySelector('.ag-recent')).toBeNull();
    await advance(180 * SECOND);
    expect(shell.sent('reports_list')).toHaveLength(2);
  });

  it('votes on a recent skill with its full key and the report’s agent name', async () => {
    shell.respond('get_measurement_status', () => ON);
    shell.respond('reports_list', () => [report('r1', ['k:alpha'], 'codex')]);
    shell.respond('measurement_feedback', () => null);
    await open();
    await press(button('alpha was useful'));
    expect(shell.sent('measurement_feedback')).toEqual([{ itemId: 'k:alpha', useful: true, agentId: 'codex' }]);
  });

  it('stops both timers when the settings close', async () => {
    shell.respond('get_measurement_status', () => ({ ...ON, deletionPending: true }));
    await open();
    view?.unmount();
    view = null;
    const before = [shell.sent('get_measurement_status').length, shell.sent('reports_list').length];
    await advance(300 * SECOND);
    expect([shell.sent('get_measurement_status').length, shell.sent('reports_list').length]).toEqual(before);
  });
});

describe('deleting the data', () => {
  it('shows the delete row only when registered, pending or on', async () => {
    shell.respond('get_measurement_status', () => OFF);
    await open();
    expect(deleteRowText()).toBeNull();
    shell.respond('set_measurement_enabled', () => ON);
    await press(measurementSwitch());
    expect(deleteRowText()).toContain('Turns off measurement and removes records linked to this installation.');
  });

  it('of a registered installation leaves the queued text and no "Measurement data deleted."', async () => {
    shell.respond('get_measurement_status', () => ON);
    await open();
    await press(button('Delete data'));
    const forgotten = deferred<unknown>();
    shell.respond('measurement_forget', () => forgotten.promise);
    const dialog = document.querySelector('dialog');
    await press([...(dialog?.querySelectorAll('button') ?? [])].find((node) => node.textContent === 'Delete data'));
    const cancel = [...(dialog?.querySelectorAll('button') ?? [])].find((node) => node.textContent === 'Cancel');
    expect(cancel?.disabled).toBe(true);
    expect(measurementSwitch()?.disabled).toBe(true);
    forgotten.resolve(PENDING);
    await advance(0);
    expect(document.querySelector('dialog[open]')).toBeNull();
    expect(deleteRowText()).toContain('Deletion is queued. ZUV will retry automatically.');
    expect(button('Delete data')?.disabled).toBe(true);
    expect(message()).toBeNull();
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it('of an unregistered installation says "Measurement data deleted." as a status', async () => {
    shell.respond('get_measurement_status', () => ({ enabled: true, registered: false, deletionPending: false }));
    shell.respond('measurement_forget', () => OFF);
    await open();
    await press(button('Delete data'));
    await press([...document.querySelectorAll('dialog button')].find((node) => node.textContent === 'Delete data') as HTMLElement);
    expect(message()?.textContent).toBe('Measurement data deleted.');
    expect(message()?.getAttribute('role')).toBe('status');
    expect(deleteRowText()).toBeNull();
  });

  it('closes the dialog and shows its own alert when deleting fails', async () => {
    shell.respond('get_measurement_status', () => ON);
    shell.respond('measurement_forget', failing('Could not access reports.'));
    await open();
    await press(button('Delete data'));
    await press([...document.querySelectorAll('dialog button')].find((node) => node.textContent === 'Delete data') as HTMLElement);
    expect(document.querySelector('dialog[open]')).toBeNull();
    expect(message()?.textContent).toBe('Could not delete measurement data. Try again.');
    expect(message()?.getAttribute('role')).toBe('alert');
    expect(onChange).not.toHaveBeenCalled();
  });
});
