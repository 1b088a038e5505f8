// @vitest-environment jsdom
// The progress bar's clamped value and its indeterminate form.
import { afterEach, describe, expect, it } from 'vitest';
import { Progress } from '../../../src/ui';
import { type Rendered, renderElement } from '../support/render-element';

let rendered: Rendered | null = null;
afterEach(() => rendered?.unmount());

function bar(value: number | undefined): HTMLElement {
  rendered = renderElement(<Progress value={value} label="Download" />);
  const element = rendered.container.querySelector<HTMLElement>('.ui-progress');
  if (!element) throw new Error('no progress bar');
  return element;
}

describe('Progress', () => {
  it.each([
    [-5, '0', '0%'],
    [42.5, '42.5', '42.5%'],
    [150, '100', '100%'],
  ])('shows %d as %s', (value, now, width) => {
    const element = bar(value);
    expect(element.getAttribute('aria-valuenow')).toBe(now);
    expect(element.style.getPropertyValue('--ui-progress')).toBe(width);
    expect(element.hasAttribute('data-indeterminate')).toBe(false);
  });

  it.each([[undefined], [Number.NaN]])('is indeterminate without a number (%s)', (value) => {
    const element = bar(value);
    expect(element.hasAttribute('data-indeterminate')).toBe(true);
    expect(element.hasAttribute('aria-valuenow')).toBe(false);
    expect(element.style.getPropertyValue('--ui-progress')).toBe('');
    expect(element.getAttribute('role')).toBe('progressbar');
    expect(element.getAttribute('aria-label')).toBe('Download');
  });
});
