// @vitest-environment jsdom
// The first calls of the page, sent before anything renders: the session check and the overview
// go out once, the frame takes the overview under way once (a later read asks again), in a plain
// browser nothing is sent, and the browser preview's catalogue is not set up before them.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeShell, installShell, type FakeShell } from '../../support/fake-shell';

type EarlyCalls = typeof import('../../../../src/shell/frame/early-calls');

let shell: FakeShell;
let early: EarlyCalls;

beforeEach(async () => {
  shell = createFakeShell();
  shell.answer('site_session', { signedIn: false, protected: true });
  shell.answer('overview', { total: 3 });
  installShell(shell);
  early = await import('../../../../src/shell/frame/early-calls');
});

afterEach(() => installShell(null));

const sent = (command: string) => shell.calls.filter((call) => call.command === command).length;

describe('the first calls', () => {
  it('send the session check and the overview once, however often they are started', () => {
    early.startEarlyCalls();
    early.startEarlyCalls();
    expect(sent('site_session')).toBe(1);
    expect(sent('overview')).toBe(1);
  });

  it('hand the overview under way to its first taker only', async () => {
    early.startEarlyCalls();
    const taken = early.takeEarlyOverview();
    expect(taken).not.toBeNull();
    await expect(taken).resolves.toEqual({ total: 3 });
    expect(early.takeEarlyOverview()).toBeNull();
  });

  it('keep a failed overview for its taker', async () => {
    shell.answer('overview', 'no overview', true);
    early.startEarlyCalls();
    await expect(early.takeEarlyOverview()).rejects.toBe('no overview');
  });
});

describe('the first calls in a plain browser', () => {
  it('send nothing and hand nothing out', async () => {
    installShell(null);
    const plain: EarlyCalls = await import('../../../../src/shell/frame/early-calls');
    plain.startEarlyCalls();
    expect(plain.takeEarlyOverview()).toBeNull();
  });
});

describe('what comes before the first calls', () => {
  afterEach(() => {
    vi.doUnmock('../../../../src/ipc/preview');
    vi.resetModules();
  });

  it('is not the browser preview with its embedded catalogue', async () => {
    vi.resetModules();
    vi.doMock('../../../../src/ipc/preview', () => {
      throw new Error('the browser preview was set up before the first calls');
    });
    installShell(shell);
    const first: EarlyCalls = await import('../../../../src/shell/frame/early-calls');
    first.startEarlyCalls();
    expect(sent('site_session')).toBe(1);
    expect(sent('overview')).toBe(1);
  });
});
