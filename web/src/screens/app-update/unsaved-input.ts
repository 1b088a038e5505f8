// Whether the page holds something the user would lose if the program restarted now.

const TEXT_TYPES: ReadonlySet<string> = new Set(['text', 'email', 'password', 'url', 'tel', 'number']);

function isTextField(element: Element): element is HTMLInputElement | HTMLTextAreaElement {
  if (element instanceof HTMLTextAreaElement) return true;
  if (!(element instanceof HTMLInputElement)) return false;
  const type = element.getAttribute('type');
  return type === null || TEXT_TYPES.has(type.toLowerCase());
}

function holdsInput(field: HTMLInputElement | HTMLTextAreaElement): boolean {
  if (field.readOnly || field.disabled) return false;
  if (field.getAttribute('role') === 'combobox') return false;
  if (field.closest('[role="search"], [data-update-ignore]')) return false;
  return field.value.trim() !== '';
}

/** The update overlay is a dialog too; it carries `data-update-ignore` and does not count. */
export function hasUnsavedInput(root: ParentNode = document): boolean {
  if (root.querySelector('[data-unsaved="true"], dialog[open]:not([data-update-ignore])')) return true;
  return [...root.querySelectorAll('input, textarea')].some((element) => isTextField(element) && holdsInput(element));
}
