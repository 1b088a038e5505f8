// The full-window overlay of an update the user watches: the download with its "Later", then
// the install until the program reopens.
import { useId, useLayoutEffect, useRef, type RefObject } from 'react';
import { useLanguage } from '../../i18n/language';
import { pickText } from '../../i18n/text';
import { Button, Progress } from '../../ui';
import { focusWithoutScroll } from '../../ui/overlays/focusable';
import { controllerActions, type UpdateActions } from './update-actions';
import { useUpdateState, type UpdateState } from './update-store';
import './app-update.css';

export function overlayShown(state: UpdateState): boolean {
  return state.foreground && (state.phase === 'downloading' || state.phase === 'ready' || state.phase === 'installing');
}

function OverlayBody({ state, later, laterRef }: { state: UpdateState; later: () => void; laterRef: RefObject<HTMLButtonElement | null> }) {
  if (state.phase === 'downloading') {
    return (
      <>
        <Progress value={state.percent ?? undefined} label={pickText('Downloading the update', 'Güncelleme indiriliyor')} tone="accent" />
        <p className="au-overlay-line">
          {state.percent === null ? pickText('Downloading…', 'İndiriliyor…') : pickText(`Downloading · ${state.percent}%`, `İndiriliyor · %${state.percent}`)}
        </p>
        <div className="au-overlay-actions">
          <Button ref={laterRef} onClick={later}>
            {pickText('Later', 'Sonra')}
          </Button>
        </div>
      </>
    );
  }
  return (
    <>
      <Progress label={pickText('Installing the update', 'Güncelleme kuruluyor')} tone="accent" />
      <p className="au-overlay-line">{pickText('Installing. ZUV skills reopens by itself in a moment.', 'Kuruluyor. ZUV skills birazdan kendiliğinden yeniden açılır.')}</p>
    </>
  );
}

export function UpdateOverlayView({ state, actions }: { state: UpdateState; actions: Pick<UpdateActions, 'later'> }) {
  useLanguage();
  const id = useId();
  const dialogRef = useRef<HTMLDialogElement>(null);
  const laterRef = useRef<HTMLButtonElement>(null);
  const shown = overlayShown(state);
  const downloading = state.phase === 'downloading';

  useLayoutEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    if (shown && !dialog.open) dialog.showModal();
    else if (!shown && dialog.open) dialog.close();
  }, [shown]);

  useLayoutEffect(() => {
    const dialog = dialogRef.current;
    if (!shown || !dialog) return;
    focusWithoutScroll(laterRef.current ?? dialog);
  }, [shown, downloading]);

  const v = state.release?.version ?? '';
  return (
    <dialog
      ref={dialogRef}
      className="au-overlay"
      role="alertdialog"
      aria-modal="true"
      aria-busy="true"
      aria-labelledby={`${id}-title`}
      tabIndex={-1}
      data-update-ignore=""
      onCancel={(event) => {
        // Escape sends a download to the background, like "Later"; an install cannot be left.
        event.preventDefault();
        if (downloading) actions.later();
      }}
    >
      {shown ? (
        <div className="au-overlay-card">
          <h2 className="au-overlay-title" id={`${id}-title`}>
            {pickText(`Updating to ${v}…`, `${v} sürümüne güncelleniyor…`)}
          </h2>
          <OverlayBody state={state} later={actions.later} laterRef={laterRef} />
        </div>
      ) : null}
    </dialog>
  );
}

/** The overlay as the frame places it, on the page's update controller. */
export function UpdateOverlay() {
  const state = useUpdateState();
  return <UpdateOverlayView state={state} actions={controllerActions} />;
}
