// @vitest-environment jsdom
// The form row binds its label and hint to its control.
import { afterEach, describe, expect, it } from 'vitest';
import { FormField, TextField } from '../../../src/ui';
import { type Rendered, renderElement } from '../support/render-element';

let rendered: Rendered | null = null;
afterEach(() => {
  rendered?.unmount();
  rendered = null;
});

function parts(container: HTMLElement) {
  const input = container.querySelector('input');
  const label = container.querySelector('label');
  const hint = container.querySelector<HTMLElement>('.ui-form-field-help, .ui-form-field-error');
  if (!input || !label) throw new Error('no input or label');
  return { input, label, hint, frame: container.querySelector<HTMLElement>('.ui-field') };
}

describe('FormField', () => {
  it('binds the label to a generated id and describes the control by its help', () => {
    rendered = renderElement(
      <FormField label="Name" help="Shown on your profile.">
        <TextField />
      </FormField>,
    );
    const { input, label, hint, frame } = parts(rendered.container);
    expect(input.id).not.toBe('');
    expect(label.htmlFor).toBe(input.id);
    expect(hint?.className).toBe('ui-form-field-help');
    expect(hint?.id.endsWith('-hint')).toBe(true);
    expect(input.getAttribute('aria-describedby')).toBe(hint?.id);
    expect(input.getAttribute('aria-invalid')).toBeNull();
    expect(frame?.hasAttribute('data-invalid')).toBe(false);
  });

  it('keeps the control’s own id', () => {
    rendered = renderElement(
      <FormField label="Name">
        <TextField id="profile-name" aria-describedby="elsewhere" />
      </FormField>,
    );
    const { input, label, hint } = parts(rendered.container);
    expect(input.id).toBe('profile-name');
    expect(label.htmlFor).toBe('profile-name');
    expect(hint).toBeNull();
    expect(input.getAttribute('aria-describedby')).toBe('elsewhere');
  });

  it('replaces the help by the error, an alert that marks the control invalid', () => {
    rendered = renderElement(
      <FormField label="E-mail" help="We never share it." error="Enter a valid address.">
        <TextField />
      </FormField>,
    );
    const { input, hint, frame } = parts(rendered.container);
    expect(rendered.container.querySelector('.ui-form-field-help')).toBeNull();
    expect(hint?.className).toBe('ui-form-field-error');
    expect(hint?.getAttribute('role')).toBe('alert');
    expect(hint?.textContent).toBe('Enter a valid address.');
    expect(input.getAttribute('aria-describedby')).toBe(hint?.id);
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(frame?.hasAttribute('data-invalid')).toBe(true);
  });
});
