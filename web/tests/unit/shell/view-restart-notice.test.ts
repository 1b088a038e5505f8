// The notice of a view that the desktop shell started again: shown once the shell's event comes,
// in the interface's language, and only inside the desktop app.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setLanguage } from '../../../src/i18n/language';
import { clearToast, currentNotice } from '../../../src/shell';
import { announceViewRestarts, VIEW_RESTARTED_EVENT } from '../../../src/shell/view-restart-notice';

afterEach(() => {
  clearToast();
  setLanguage('en');
});

function fakeShell() {
  const handlers = new Map<string, () => void>();
  const listen = vi.fn((event: string, handler: () => void) => {
    handlers.set(event, handler);
    return Promise.resolve(() => handlers.delete(event));
  });
  return { listen, hear: (event: string) => handlers.get(event)?.() };
}

describe('view restart notice', () => {
  it.each([
    ['en', 'The view stopped and was started again. Nothing was lost.'],
    ['tr', 'Görünüm durdu ve yeniden başlatıldı. Hiçbir şey kaybolmadı.'],
  ] as const)('says in %s that the view was started again once the shell tells', (language, text) => {
    setLanguage(language);
    const shell = fakeShell();
    announceViewRestarts(shell.listen, true);
    expect(shell.listen).toHaveBeenCalledWith(VIEW_RESTARTED_EVENT, expect.any(Function));
    expect(currentNotice()).toBeNull();
    shell.hear(VIEW_RESTARTED_EVENT);
    expect(currentNotice()?.notice).toEqual({ text, error: false });
  });

  it('listens to nothing outside the desktop app', () => {
    const shell = fakeShell();
    announceViewRestarts(shell.listen, false);
    expect(shell.listen).not.toHaveBeenCalled();
  });

  it('stays quiet when the shell refuses the listener', async () => {
    const listen = vi.fn(() => Promise.reject(new Error('no shell')));
    expect(() => announceViewRestarts(listen, true)).not.toThrow();
    await Promise.resolve();
    expect(currentNotice()).toBeNull();
  });
});
