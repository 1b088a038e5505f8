// @vitest-environment jsdom
// The install button's text, accessible name and attributes in each state and both languages.
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../../src/i18n';
import { InstallButton, type InstallState } from '../../../src/ui';
import { type Rendered, renderElement } from '../support/render-element';

let rendered: Rendered | null = null;
afterEach(() => {
  rendered?.unmount();
  rendered = null;
  setLanguage('en');
});

function button(state: InstallState, itemName?: string, progress = 42.6): HTMLButtonElement {
  rendered = renderElement(<InstallButton state={state} itemName={itemName} progress={progress} />);
  const element = rendered.container.querySelector('button');
  if (!element) throw new Error('no button');
  return element;
}

type Case = readonly [state: InstallState, text: string, named: string, unnamed: string];

const ENGLISH: Case[] = [
  ['install', 'Install', 'Install pdf-tools', 'Install'],
  ['queued', 'Queued', 'pdf-tools is queued', 'Install is queued'],
  ['installing', 'Installing 43%', 'Installing pdf-tools, 43 percent', 'Installing, 43 percent'],
  ['installed', 'Installed', 'Installed pdf-tools. Manage', 'Installed. Manage'],
  ['failed', 'Retry', 'Install failed pdf-tools. Retry', 'Install failed. Retry'],
  ['inspect', 'Inspect', 'Inspect pdf-tools', 'Inspect'],
  ['update', 'Update', 'Update pdf-tools', 'Update'],
];

const TURKISH: Case[] = [
  ['install', 'Kur', 'pdf-tools kur', 'kur'],
  ['queued', 'Sırada', 'pdf-tools sırada', 'Kurulum sırada'],
  ['installing', 'Kuruluyor %43', 'pdf-tools kuruluyor, yüzde 43', 'kuruluyor, yüzde 43'],
  ['installed', 'Kurulu', 'pdf-tools kurulu. Yönet', 'kurulu. Yönet'],
  ['failed', 'Tekrar dene', 'pdf-tools kurulamadı. Tekrar dene', 'kurulamadı. Tekrar dene'],
  ['inspect', 'İncele', 'pdf-tools incele', 'incele'],
  ['update', 'Güncelle', 'pdf-tools güncelle', 'güncelle'],
];

describe('InstallButton', () => {
  describe.each([
    ['en', ENGLISH],
    ['tr', TURKISH],
  ] as const)('in %s', (language, cases) => {
    it.each(cases)('%s', (state, text, named, unnamed) => {
      setLanguage(language);
      expect(button(state, 'pdf-tools').textContent).toBe(text);
      expect(button(state, 'pdf-tools').getAttribute('aria-label')).toBe(named);
      expect(button(state).getAttribute('aria-label')).toBe(unnamed);
    });
  });

  it.each([
    [42.6, 'Installing 43%', '43%'],
    [120, 'Installing 100%', '100%'],
    [-3, 'Installing 0%', '0%'],
  ])('rounds and clamps the progress %d', (progress, text, width) => {
    const element = button('installing', undefined, progress);
    expect(element.textContent).toBe(text);
    expect(element.style.getPropertyValue('--ui-progress')).toBe(width);
    expect(element.querySelector('.ui-install-fill + .ui-install-label')).not.toBeNull();
  });

  it.each([
    ['install', 'secondary', null, null],
    ['queued', 'ghost', 'true', null],
    ['installing', 'secondary', 'true', null],
    ['installed', 'ghost', null, 'menu'],
    ['failed', 'secondary', null, null],
    ['inspect', 'ghost', null, null],
    ['update', 'secondary', null, null],
  ] as const)('marks %s as %s, busy %s, popup %s', (state, variant, busy, popup) => {
    const element = button(state);
    expect(element.dataset.variant).toBe(variant);
    expect(element.dataset.state).toBe(state);
    expect(element.getAttribute('aria-busy')).toBe(busy);
    expect(element.getAttribute('aria-haspopup')).toBe(popup);
    expect(element.querySelector('.ui-install-fill') !== null).toBe(state === 'installing');
  });

  it('is primary only in the install state when asked', () => {
    rendered = renderElement(
      <>
        <InstallButton state="install" primary />
        <InstallButton state="update" primary />
      </>,
    );
    const [install, update] = rendered.container.querySelectorAll('button');
    expect(install?.dataset.variant).toBe('primary');
    expect(update?.dataset.variant).toBe('secondary');
  });

  it('shows the manage chevron only at size md', () => {
    rendered = renderElement(
      <>
        <InstallButton state="installed" />
        <InstallButton state="installed" size="sm" />
      </>,
    );
    const [md, sm] = rendered.container.querySelectorAll('button');
    expect(md?.querySelector('.ui-install-chevron')).not.toBeNull();
    expect(sm?.querySelector('.ui-install-chevron')).toBeNull();
    expect(sm?.dataset.size).toBe('sm');
  });
});
