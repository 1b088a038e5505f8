// Entry of the web interface: runs after the page is parsed, sends the first calls to the program
// before anything else sets up (send-first-calls), sets the document's language, keeps anything
// from being dragged out of the window, listens for the shell's word that it started the view
// again, and mounts the interface frame into #root, with the slot table that fills its slots with
// the screens; the theme was already applied by theme-boot.js before the first paint.
import './shell/frame/send-first-calls';
import { createRoot } from 'react-dom/client';
import './styles/index.css';
import { getLanguage } from './i18n/language';
import { ErrorBoundary, InterfaceFrame } from './shell';
import { slots, SlotsProvider } from './shell/frame/slots';
import { announceViewRestarts } from './shell/view-restart-notice';

document.documentElement.lang = getLanguage();
document.addEventListener('dragstart', (event) => event.preventDefault());
announceViewRestarts();

const rootElement = document.getElementById('root');
if (rootElement) {
  createRoot(rootElement).render(
    <ErrorBoundary>
      <SlotsProvider value={slots}>
        <InterfaceFrame />
      </SlotsProvider>
    </ErrorBoundary>,
  );
}
