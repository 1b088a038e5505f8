// The side sheet: the modal dialog as a tall panel along the right or the left edge.
import { ModalSurface, type ModalSurfaceProps } from './modal-surface';

export interface SheetProps extends ModalSurfaceProps {
  side?: 'left' | 'right';
}

export function Sheet({ side = 'right', ...props }: SheetProps) {
  return <ModalSurface {...props} kind="sheet" side={side} />;
}
