// @vitest-environment jsdom
// What counts as input the user would lose on a restart.
import { afterEach, describe, expect, it } from 'vitest';
import { hasUnsavedInput } from '../../../../src/screens/app-update/unsaved-input';

afterEach(() => {
  document.body.innerHTML = '';
});

function page(html: string): boolean {
  document.body.innerHTML = html;
  for (const field of document.querySelectorAll<HTMLInputElement | HTMLTextAreaElement>('[data-value]')) {
    field.value = field.dataset.value ?? '';
  }
  return hasUnsavedInput();
}

describe('hasUnsavedInput', () => {
  const cases: Array<[string, string, boolean]> = [
    ['an empty page', '<main></main>', false],
    ['a typed text field', '<input data-value="hello">', true],
    ['a blank text field', '<input data-value="   ">', false],
    ['a typed textarea', '<textarea data-value="a note"></textarea>', true],
    ...['text', 'email', 'password', 'url', 'tel', 'number'].map((type): [string, string, boolean] => [`a typed ${type} field`, `<input type="${type}" data-value="1">`, true]),
    ['a checkbox', '<input type="checkbox" checked>', false],
    ['a search field', '<input type="search" data-value="skills">', false],
    ['a read-only field', '<input readonly data-value="fixed">', false],
    ['a disabled field', '<input disabled data-value="off">', false],
    ['a combobox', '<input role="combobox" data-value="claude">', false],
    ['inside role="search"', '<form role="search"><input data-value="skills"></form>', false],
    ['inside data-update-ignore', '<div data-update-ignore><textarea data-value="draft"></textarea></div>', false],
    ['an element marked unsaved', '<div data-unsaved="true"></div>', true],
    ['an element marked saved', '<div data-unsaved="false"></div>', false],
    ['an open dialog', '<dialog open><p>Hi</p></dialog>', true],
    ['a closed dialog', '<dialog><p>Hi</p></dialog>', false],
    ['the update overlay itself', '<dialog open data-update-ignore><p>Updating</p></dialog>', false],
  ];
  it.each(cases)('%s', (_name, html, expected) => {
    expect(page(html)).toBe(expected);
  });
});
