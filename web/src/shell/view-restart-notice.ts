// The desktop shell starts the window's view again when the engine's web process ended under it
// (a crash in the graphics driver, the system's memory limit). The session and the workspace are
// the program's, so nothing is lost; the new page hears it once and says so in a notice.
import { isDesktop, listen } from '../ipc';
import { pickText } from '../i18n/text';
import { showToast } from './toast-channel';

/** The shell's event to the new page of a view it started again. */
export const VIEW_RESTARTED_EVENT = 'view-restarted';

export function viewRestartedText(): string {
  return pickText(
    'The view stopped and was started again. Nothing was lost.',
    'Görünüm durdu ve yeniden başlatıldı. Hiçbir şey kaybolmadı.',
  );
}

type Listen = (event: string, handler: () => void) => Promise<() => void>;

/** Inside the desktop app, shows the notice when the shell says that it started this view again. */
export function announceViewRestarts(listenTo: Listen = listen, desktop: boolean = isDesktop): void {
  if (!desktop) return;
  void listenTo(VIEW_RESTARTED_EVENT, () => showToast(viewRestartedText())).catch(() => undefined);
}
