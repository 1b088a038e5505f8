// jsdom has no modal dialogs: in tests, opening and closing one only sets its open attribute.
import { beforeAll } from 'vitest';

export function fakeModalDialogs(): void {
  beforeAll(() => {
    HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
      this.setAttribute('open', '');
    };
    HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
      this.removeAttribute('open');
    };
  });
}
