// @vitest-environment jsdom
// The vote on an installed tool over a scripted desktop shell: hidden until measurement is known
// to be on, its labels, the pressed state after a saved vote, a second click while sending, the
// failure line, and the plain browser, where it neither asks nor shows.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installShell } from '../../support/fake-shell';
import { deferred } from '../../support/deferred';
import { failing, installScriptedShell, type ScriptedShell } from '../../support/measurement-shell';
import type { Rendered } from '../../support/render-element';
import { loadBeforeTests } from '../../support/load-before-tests';

loadBeforeTests(() => Promise.all([import('react'), import('../../support/render-element'), import('../../../../src/shell/measurement/measurement-feedback')]));

type Act = typeof import('react').act;

let shell: ScriptedShell;
let view: Rendered | null = null;
let act: Act;

const ON = { enabled: true, registered: true, deletionPending: false };
const OFF = { enabled: false, registered: true, deletionPending: false };

async function show(props: { itemId: string; name: string; agentId?: string | null }): Promise<void> {
  ({ act } = await import('react'));
  const { renderElement } = await import('../../support/render-element');
  const { MeasurementFeedback } = await import('../../../../src/shell/measurement/measurement-feedback');
  view = renderElement(<MeasurementFeedback {...props} />);
  await settle();
}

async function settle(): Promise<void> {
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

async function click(label: string): Promise<void> {
  const target = document.querySelector<HTMLButtonElement>(`button[aria-label="${label}"]`);
  if (!target) throw new Error(`no button ${label}`);
  await act(async () => {
    target.click();
    await Promise.resolve();
  });
}

const pressed = () =>
  [...document.querySelectorAll('.measurement-feedback button')].map((button) => `${button.getAttribute('aria-label')}=${button.getAttribute('aria-pressed')}`);

beforeEach(() => {
  shell = installScriptedShell();
});

afterEach(() => {
  view?.unmount();
  view = null;
  installShell(null);
});

describe('the vote widget', () => {
  it('shows nothing while measurement is off or not known yet', async () => {
    const status = deferred<unknown>();
    shell.respond('get_measurement_status', () => status.promise);
    await show({ itemId: 'item-a', name: 'Alpha', agentId: 'claude' });
    expect(document.querySelector('.measurement-feedback')).toBeNull();
    status.resolve(OFF);
    await settle();
    expect(document.querySelector('.measurement-feedback')).toBeNull();
    expect(shell.sent('get_measurement_status')).toHaveLength(1);
  });

  it('is a group "Rate <name>" with two buttons whose tooltips name the tool', async () => {
    shell.respond('get_measurement_status', () => ON);
    await show({ itemId: 'item-a', name: 'Alpha', agentId: 'claude' });
    expect(document.querySelector('.measurement-feedback')?.getAttribute('role')).toBe('group');
    expect(document.querySelector('.measurement-feedback')?.getAttribute('aria-label')).toBe('Rate Alpha');
    expect(pressed()).toEqual(['Alpha was useful=false', 'Alpha was not useful=false']);
  });

  it('sends the vote with the item and agent, presses its button and says "Feedback saved." to screen readers only', async () => {
    shell.respond('get_measurement_status', () => ON);
    shell.respond('measurement_feedback', () => null);
    await show({ itemId: 'item-a', name: 'Alpha', agentId: 'claude' });
    await click('Alpha was not useful');
    await settle();
    expect(shell.sent('measurement_feedback')).toEqual([{ itemId: 'item-a', useful: false, agentId: 'claude' }]);
    expect(pressed()).toEqual(['Alpha was useful=false', 'Alpha was not useful=true']);
    const spoken = document.querySelector('.measurement-feedback [role="status"]');
    expect(spoken?.textContent).toBe('Feedback saved.');
    expect(spoken?.classList.contains('ui-sr-only')).toBe(true);
    expect(document.querySelector('.measurement-feedback-error')).toBeNull();
  });

  it('ignores a second click while the first vote is being sent', async () => {
    const sent = deferred<unknown>();
    shell.respond('get_measurement_status', () => ON);
    shell.respond('measurement_feedback', () => sent.promise);
    await show({ itemId: 'item-a', name: 'Alpha' });
    const useful = document.querySelector<HTMLButtonElement>('button[aria-label="Alpha was useful"]');
    // Both clicks land before the view renders the sending state.
    await act(async () => {
      useful?.click();
      document.querySelector<HTMLButtonElement>('button[aria-label="Alpha was not useful"]')?.click();
      await Promise.resolve();
    });
    expect(useful?.disabled).toBe(true);
    expect(shell.sent('measurement_feedback')).toHaveLength(1);
    sent.resolve(null);
    await settle();
    expect(pressed()).toEqual(['Alpha was useful=true', 'Alpha was not useful=false']);
    expect(shell.sent('measurement_feedback')).toEqual([{ itemId: 'item-a', useful: true, agentId: null }]);
  });

  it('shows "Vote could not be saved." on a failure, not the command’s text, and presses nothing', async () => {
    shell.respond('get_measurement_status', () => ON);
    shell.respond('measurement_feedback', failing('Could not access reports.'));
    await show({ itemId: 'item-a', name: 'Alpha', agentId: 'codex' });
    await click('Alpha was useful');
    await settle();
    expect(document.querySelector('.measurement-feedback-error')?.textContent).toBe('Vote could not be saved.');
    expect(document.querySelector('.measurement-feedback')?.textContent).not.toContain('Could not access reports.');
    expect(pressed()).toEqual(['Alpha was useful=false', 'Alpha was not useful=false']);
  });

  it('in a plain browser asks nothing and shows nothing', async () => {
    installShell(null);
    await show({ itemId: 'item-a', name: 'Alpha', agentId: 'claude' });
    expect(document.querySelector('.measurement-feedback')).toBeNull();
    expect(shell.calls).toHaveLength(0);
  });
});
