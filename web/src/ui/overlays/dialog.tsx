// The modal dialog, centred over a blurred backdrop.
import { ModalSurface, type ModalSurfaceProps } from './modal-surface';

export interface DialogProps extends ModalSurfaceProps {
  size?: 'sm' | 'md' | 'lg';
}

export function Dialog({ size = 'md', ...props }: DialogProps) {
  return <ModalSurface {...props} kind="dialog" size={size} />;
}
