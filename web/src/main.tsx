// Entry of the web interface (Part 2.102, page start step 4): sets the document's language and
// mounts the interface into #root. The interface frame (Part 2.106) is not built yet, so the root
// stays empty; the theme was already applied by theme-boot.js.
import { createRoot } from 'react-dom/client';
import './styles/index.css';
import { getLanguage } from './i18n/language';

document.documentElement.lang = getLanguage();

const rootElement = document.getElementById('root');
if (rootElement) createRoot(rootElement).render(null);
