// Entry of the web interface: runs after the page is parsed, sets the document's language, keeps
// anything from being dragged out of the window and mounts the interface frame into #root; the
// theme was already applied by theme-boot.js before the first paint.
import { createRoot } from 'react-dom/client';
import './styles/index.css';
import { getLanguage } from './i18n/language';
import { ErrorBoundary, InterfaceFrame } from './shell';

document.documentElement.lang = getLanguage();
document.addEventListener('dragstart', (event) => event.preventDefault());

const rootElement = document.getElementById('root');
if (rootElement) {
  createRoot(rootElement).render(
    <ErrorBoundary>
      <InterfaceFrame />
    </ErrorBoundary>,
  );
}
