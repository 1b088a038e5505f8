// @vitest-environment jsdom
// The removable chip's remove button and its label.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, type ReactNode } from 'react';
import { setLanguage } from '../../../src/i18n';
import { Chip } from '../../../src/ui';
import { type Rendered, renderElement } from '../support/render-element';

let rendered: Rendered | null = null;
afterEach(() => {
  rendered?.unmount();
  rendered = null;
  setLanguage('en');
});

function removeButton(content: ReactNode, removeLabel?: string): HTMLButtonElement {
  rendered = renderElement(
    <Chip onRemove={() => undefined} removeLabel={removeLabel}>
      {content}
    </Chip>,
  );
  const element = rendered.container.querySelector<HTMLButtonElement>('.ui-chip-remove');
  if (!element) throw new Error('no remove button');
  return element;
}

describe('removable Chip', () => {
  it.each([
    ['en', 'Python', 'Remove Python'],
    ['tr', 'Python', 'Python kaldır'],
    ['en', <strong key="node">Python</strong>, 'Remove filter'],
    ['tr', <strong key="node">Python</strong>, 'Filtreyi kaldır'],
  ] as const)('in %s labels the remove button of %j', (language, content, label) => {
    setLanguage(language);
    expect(removeButton(content).getAttribute('aria-label')).toBe(label);
  });

  it('takes a given remove label', () => {
    expect(removeButton('Python', 'Drop the language').getAttribute('aria-label')).toBe('Drop the language');
  });

  it('gives the ref and extra properties to the remove button, which calls onRemove', () => {
    const onRemove = vi.fn();
    const ref = { current: null as HTMLButtonElement | null };
    rendered = renderElement(
      <Chip onRemove={onRemove} ref={ref} data-testid="remove" facet="Tag">
        MIT
      </Chip>,
    );
    const chip = rendered.container.querySelector('.ui-chip');
    expect(chip?.tagName).toBe('SPAN');
    expect(chip?.hasAttribute('data-removable')).toBe(true);
    expect(chip?.querySelector('.ui-chip-key')?.textContent).toBe('Tag');
    expect(ref.current?.dataset.testid).toBe('remove');
    act(() => ref.current?.click());
    expect(onRemove).toHaveBeenCalledTimes(1);
  });
});

describe('toggle Chip', () => {
  it('is a pressed button while selected, with its count', () => {
    rendered = renderElement(
      <Chip selected count={1234}>
        MCP
      </Chip>,
    );
    const chip = rendered.container.querySelector('button.ui-chip');
    expect(chip?.getAttribute('aria-pressed')).toBe('true');
    expect(chip?.getAttribute('type')).toBe('button');
    expect(chip?.querySelector('.ui-chip-count')?.textContent).toBe('1,234');
  });
});
