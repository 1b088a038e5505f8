// The review gallery: a second entry of the interface's build that is never embedded in the
// program. Every module in pages/ adds one page; the bar switches the page, the theme and the
// language. `?theme=dark&lang=tr` in the address sets both before the first page renders, so the
// browser tests open a page in a given state directly.
import { StrictMode, useSyncExternalStore } from 'react';
import { createRoot } from 'react-dom/client';
import '../src/styles/index.css';
import './gallery.css';
import { type Language, getLanguage, setLanguage, useLanguage } from '../src/i18n';
import { type ResolvedTheme, applyTheme, storeThemePreference, useDocumentTheme } from '../src/theme';
import { SlotsProvider, slots } from '../src/shell/frame/slots';
import type { GalleryPage } from './page';

const modules = import.meta.glob<{ page: GalleryPage }>('./pages/*.tsx', { eager: true });
const pages = Object.values(modules)
  .map((module) => module.page)
  .sort((a, b) => (a.order ?? 100) - (b.order ?? 100) || a.title.localeCompare(b.title));

function applyAddressSettings(): void {
  const query = new URLSearchParams(location.search);
  const theme = query.get('theme');
  if (theme === 'light' || theme === 'dark') setTheme(theme);
  const language = query.get('lang');
  if (language === 'en' || language === 'tr') setLanguage(language);
  document.documentElement.lang = getLanguage();
}

function setTheme(theme: ResolvedTheme): void {
  storeThemePreference(theme);
  applyTheme(theme);
}

function currentPageId(): string {
  return decodeURIComponent(location.hash.replace(/^#\/?/, ''));
}

function subscribeHash(onChange: () => void): () => void {
  window.addEventListener('hashchange', onChange);
  return () => window.removeEventListener('hashchange', onChange);
}

function Gallery() {
  const id = useSyncExternalStore(subscribeHash, currentPageId);
  const theme = useDocumentTheme();
  const language = useLanguage();
  const shown = pages.find((page) => page.id === id) ?? pages[0];
  return (
    <div className="gl-root">
      <header className="gl-bar">
        <strong>Gallery</strong>
        <nav className="gl-pages" aria-label="Pages">
          {pages.map((page) => (
            <a key={page.id} href={`#/${page.id}`} aria-current={page === shown ? 'page' : undefined}>
              {page.title}
            </a>
          ))}
        </nav>
        <button type="button" className="gl-switch" data-gallery-switch="theme" onClick={() => setTheme(theme === 'dark' ? 'light' : 'dark')}>
          {theme === 'dark' ? 'Dark' : 'Light'}
        </button>
        <button
          type="button"
          className="gl-switch"
          data-gallery-switch="language"
          onClick={() => setLanguage((language === 'tr' ? 'en' : 'tr') satisfies Language)}
        >
          {language === 'tr' ? 'TR' : 'EN'}
        </button>
      </header>
      <main className="gl-page" data-gallery-page={shown?.id}>
        {shown ? shown.render() : <p>No pages yet.</p>}
      </main>
    </div>
  );
}

applyAddressSettings();
const rootElement = document.getElementById('root');
if (rootElement) {
  createRoot(rootElement).render(
    <StrictMode>
      {/* The pages render the app's own pieces, so they read the app's slot table. */}
      <SlotsProvider value={slots}>
        <Gallery />
      </SlotsProvider>
    </StrictMode>,
  );
}
