// The install queue sheet: the cart of tools to install and the jobs the queue runs, beside the
// page. Escape or a press outside closes it after its closing animation; Ctrl+K (⌘K) closes it
// and opens the search; Tab cycles inside it; the focus goes back where it was.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { isDesktop } from '../../ipc';
import type { Agent } from '../../ipc/types';
import type { DialogSlotProps } from '../../shell/frame/slot-contract';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { Button, EmptyState, FOCUSABLE_SELECTOR, Kbd, Sheet, wrapTabFocus } from '../../ui';
import { shortcutLabel } from '../../shell/links';
import { isMotionReduced } from '../../shell/motion';
import type { InstallQueue } from '../../shell/workspace/use-install-queue';
import { applyQueueAction, type QueueAction } from '../../shell/workspace/queue-model';
import { CartSubmit, QueueCart } from './queue-cart';
import { QueueJobs } from './queue-jobs';
import { summaryTexts } from './queue-texts';
import './installer.css';

export const SHEET_CLOSE_MS = 180;

export interface InstallQueuePanelProps {
  open: boolean;
  onClose: () => void;
  queue: InstallQueue;
  agents: readonly Agent[];
  onNavigate: (place: string) => void;
  onSearch: () => void;
  /** Reads the workspace again; rejects with the failure's text. */
  onRefresh: () => Promise<void>;
  native?: boolean;
}

/** What Tab cycles through inside the sheet. */
function cycleTargets(sheet: HTMLElement): HTMLElement[] {
  return [...sheet.querySelectorAll<HTMLElement>(FOCUSABLE_SELECTOR)].filter((element) => element.tabIndex >= 0 && element.getClientRects().length > 0);
}

function isSearchShortcut(event: KeyboardEvent): boolean {
  return (event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'k';
}

export function InstallQueuePanel({ open, onClose, queue, agents, onNavigate, onSearch, onRefresh, native = isDesktop }: InstallQueuePanelProps) {
  useLanguage();
  const [closing, setClosing] = useState(false);
  const [refreshing, setRefreshing] = useState(false);
  const [refreshFailed, setRefreshFailed] = useState(false);
  // The dialog element stays when the sheet's content goes; its closing mark is kept on it.
  const dialog = useRef<HTMLDialogElement | null>(null);
  const body = useCallback((node: HTMLDivElement | null) => {
    const found = node?.closest('dialog');
    if (found) dialog.current = found;
  }, []);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const detected = agents.filter((agent) => agent.detected);
  const { cart, jobs, plan } = queue;

  useEffect(() => {
    if (open) return;
    setClosing(false);
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  }, [open]);
  useEffect(() => () => void (timer.current !== null && clearTimeout(timer.current)), []);

  // The sheet plays its closing animation on the dialog element; opened again, it shows at once.
  useLayoutEffect(() => {
    dialog.current?.toggleAttribute('data-closing', closing && open);
  }, [closing, open]);

  const requestClose = useCallback(
    (then?: () => void) => {
      if (timer.current !== null) return;
      const finish = () => {
        timer.current = null;
        onClose();
        if (then) requestAnimationFrame(then);
      };
      if (isMotionReduced()) {
        finish();
        return;
      }
      setClosing(true);
      timer.current = setTimeout(finish, SHEET_CLOSE_MS);
    },
    [onClose],
  );

  const onKeyDown = (event: KeyboardEvent<HTMLDialogElement>) => {
    if (isSearchShortcut(event)) {
      event.preventDefault();
      event.stopPropagation();
      requestClose(onSearch);
      return;
    }
    wrapTabFocus(event, cycleTargets(event.currentTarget));
  };

  const act = (action: QueueAction) => queue.changeJobs((current) => applyQueueAction(current, action));
  const refresh = () => {
    setRefreshing(true);
    setRefreshFailed(false);
    onRefresh().then(
      () => setRefreshing(false),
      () => {
        setRefreshing(false);
        setRefreshFailed(true);
      },
    );
  };
  const go = (place: string) => requestClose(() => onNavigate(place));

  const empty = cart.length === 0 && jobs.length === 0;
  const running = jobs.some((job) => job.status === 'running' || job.status === 'waiting');
  const summary = summaryTexts(jobs).join(' · ');
  const footer =
    cart.length > 0 ? (
      <CartSubmit plan={plan} native={native} detectedCount={detected.length} onSubmit={queue.submit} />
    ) : running ? (
      <p className="iq-footnote">{pickText('Installs continue when you close this panel.', 'Paneli kapatsan da kurulumlar devam eder.')}</p>
    ) : undefined;

  return (
    <Sheet
      open={open}
      onClose={() => requestClose()}
      title={pickText('Install queue', 'Kurulum kuyruğu')}
      description={summary || undefined}
      className="iq-sheet"
      closeLabel={pickText('Close install queue', 'Kurulum kuyruğunu kapat')}
      footer={footer}
      onKeyDown={onKeyDown}
    >
      <div className="iq-body" ref={body}>
        {empty ? (
          <EmptyState
            className="iq-empty"
            title={pickText('Nothing to install yet', 'Kurulacak bir şey yok')}
            body={pickText(
              'Add skills and MCP servers to the install queue, then install them to your agents in one go.',
              'Skill ve MCP sunucularını kurulum kuyruğuna ekle, sonra ajanlarına tek seferde kur.',
            )}
            actions={
              <>
                <Button variant="primary" onClick={() => go('library')}>
                  {pickText('Browse tools', 'Araçlara göz at')}
                </Button>
                <Button onClick={() => requestClose(onSearch)} trailingIcon={<Kbd>{shortcutLabel('K')}</Kbd>}>
                  {pickText('Search', 'Ara')}
                </Button>
                {native ? <Button variant="ghost" onClick={() => go('agents')}>{pickText('Manage agents', 'Ajanları yönet')}</Button> : null}
              </>
            }
          />
        ) : null}
        {cart.length > 0 ? (
          <QueueCart
            plan={plan}
            detected={detected}
            shared={queue.cartAgents}
            native={native}
            onShared={(ids) => queue.setCommonAgents(ids)}
            onEntryAgents={queue.setEntryAgents}
            onRemove={queue.removeEntry}
            onAgents={() => go('agents')}
          />
        ) : null}
        <QueueJobs jobs={jobs} onAction={act} onRefresh={refresh} refreshing={refreshing} refreshFailed={refreshFailed} />
      </div>
    </Sheet>
  );
}

/** The sheet in the frame's slot: the frame hands the queue, the agents and its openers. */
export function InstallQueuePanelSlot(handed: DialogSlotProps) {
  return <InstallQueuePanel {...(handed as unknown as InstallQueuePanelProps)} />;
}
