// Entry of the web interface: runs after the page is parsed, sets the document's language and
// mounts the interface into #root. The interface frame is not built yet, so the root stays
// empty; the theme was already applied by theme-boot.js before the first paint.
import { createRoot } from 'react-dom/client';
import './styles/index.css';
import { getLanguage } from './i18n/language';

document.documentElement.lang = getLanguage();

const rootElement = document.getElementById('root');
if (rootElement) createRoot(rootElement).render(null);
