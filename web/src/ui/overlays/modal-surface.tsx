// The modal dialog and the side sheet: one component on the native dialog element opened as a
// modal, so the rest of the page is inert. The owner holds `open`; the dialog only asks to close
// through `onClose` (Escape, the close button, a backdrop press when dismissible) and never
// closes by itself.
import {
  type KeyboardEvent,
  type MouseEvent,
  type PointerEvent,
  type ReactNode,
  type RefObject,
  useEffect,
  useId,
  useLayoutEffect,
  useRef,
} from 'react';
import { X } from 'lucide-react';
import { pickText } from '../../i18n';
import { classNames } from '../class-names';
import { IconButton } from '../icon-button';
import { focusWithoutScroll } from './focusable';

export interface ModalSurfaceProps {
  open: boolean;
  onClose: () => void;
  title: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  footer?: ReactNode;
  /** Whether a press on the backdrop asks to close. Escape always does. */
  dismissible?: boolean;
  initialFocus?: RefObject<HTMLElement | null>;
  /** The close button's name; "Close" by default. */
  closeLabel?: string;
  className?: string;
  onKeyDown?: (event: KeyboardEvent<HTMLDialogElement>) => void;
}

interface SurfaceShape {
  kind: 'dialog' | 'sheet';
  size?: 'sm' | 'md' | 'lg';
  side?: 'left' | 'right';
}

const FIRST_CONTROL = 'input:not([disabled]), select:not([disabled]), textarea:not([disabled]), button:not([disabled]), a[href]';

function initialTarget(dialog: HTMLDialogElement, initialFocus: RefObject<HTMLElement | null> | undefined): HTMLElement | null {
  return (
    initialFocus?.current ??
    dialog.querySelector<HTMLElement>(`.ui-dialog-body :is(${FIRST_CONTROL})`) ??
    dialog.querySelector<HTMLElement>('.ui-dialog-close')
  );
}

function outsideRect(dialog: HTMLDialogElement, x: number, y: number): boolean {
  const rect = dialog.getBoundingClientRect();
  return x < rect.left || x > rect.right || y < rect.top || y > rect.bottom;
}

export function ModalSurface({
  open,
  onClose,
  title,
  description,
  children,
  footer,
  dismissible = true,
  initialFocus,
  closeLabel,
  className,
  onKeyDown,
  kind,
  size,
  side,
}: ModalSurfaceProps & SurfaceShape) {
  const id = useId();
  const dialogRef = useRef<HTMLDialogElement>(null);
  const opener = useRef<Element | null>(null);
  // A backdrop press counts only when it also started on the backdrop (not a drag out of the box).
  const pressOnBackdrop = useRef(false);

  useLayoutEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    if (open && !dialog.open) {
      opener.current = document.activeElement;
      dialog.showModal();
      focusWithoutScroll(initialTarget(dialog, initialFocus));
    } else if (!open && dialog.open) {
      dialog.close();
      const back = opener.current;
      opener.current = null;
      if (back instanceof HTMLElement && back.isConnected) focusWithoutScroll(back);
    }
  }, [open, initialFocus]);

  useEffect(() => {
    const dialog = dialogRef.current;
    return () => {
      if (dialog?.open) dialog.close();
    };
  }, []);

  const handleKeyDown = (event: KeyboardEvent<HTMLDialogElement>) => {
    onKeyDown?.(event);
    if (event.key !== 'Escape' || event.defaultPrevented) return;
    // Prevented here, Escape makes no close request of the browser: the owner decides.
    event.preventDefault();
    onClose();
  };

  const handlePointerDown = (event: PointerEvent<HTMLDialogElement>) => {
    pressOnBackdrop.current = event.target === event.currentTarget && outsideRect(event.currentTarget, event.clientX, event.clientY);
  };

  const handleClick = (event: MouseEvent<HTMLDialogElement>) => {
    const started = pressOnBackdrop.current;
    pressOnBackdrop.current = false;
    if (event.target !== event.currentTarget) return;
    if (!outsideRect(event.currentTarget, event.clientX, event.clientY)) return;
    if (dismissible && started) onClose();
  };

  return (
    <dialog
      ref={dialogRef}
      className={classNames('ui-dialog', kind === 'sheet' && 'ui-sheet', className)}
      data-size={kind === 'dialog' ? size : undefined}
      data-side={kind === 'sheet' ? side : undefined}
      aria-labelledby={`${id}-title`}
      aria-describedby={description ? `${id}-description` : undefined}
      onCancel={(event) => {
        // Any other close request of the browser: refused, and passed to the owner.
        event.preventDefault();
        onClose();
      }}
      onKeyDown={handleKeyDown}
      onPointerDown={handlePointerDown}
      onClick={handleClick}
    >
      {open ? (
        <>
          <header className="ui-dialog-header">
            <div className="ui-dialog-heading">
              <h2 className="ui-dialog-title" id={`${id}-title`}>
                {title}
              </h2>
              {description ? (
                <p className="ui-dialog-description" id={`${id}-description`}>
                  {description}
                </p>
              ) : null}
            </div>
            <IconButton className="ui-dialog-close" label={closeLabel ?? pickText('Close', 'Kapat')} icon={<X aria-hidden />} onClick={onClose} />
          </header>
          <div className="ui-dialog-body">{children}</div>
          {footer ? <footer className="ui-dialog-footer">{footer}</footer> : null}
        </>
      ) : null}
    </dialog>
  );
}
