// The entry screen's bar: the wordmark, the language and theme switches and, inside the desktop
// shell, the window buttons; the whole bar drags the window.
import { Globe, Moon, Sun } from 'lucide-react';
import { Wordmark } from '../../art';
import { isDesktop } from '../../ipc';
import { pickText } from '../../i18n/text';
import { useLanguage } from '../../i18n/language';
import { applyTheme, storeThemePreference, toggledPreference, useDocumentTheme, type ResolvedTheme } from '../../theme';
import { Button, IconButton } from '../../ui';
import { switchLanguage } from './language-switch';
import { WindowButtons } from './window-buttons';

export interface EntryBarProps {
  theme?: ResolvedTheme;
  onToggleTheme?: () => void;
}

export function EntryBar({ theme, onToggleTheme }: EntryBarProps) {
  const language = useLanguage();
  const documentTheme = useDocumentTheme();
  const shown = theme ?? documentTheme;
  const toggleTheme = () => {
    if (onToggleTheme) {
      onToggleTheme();
      return;
    }
    const next = toggledPreference(shown);
    storeThemePreference(next);
    applyTheme(next === 'dark' ? 'dark' : 'light');
  };
  return (
    <header className="en-bar" data-zuv-drag-region="deep" data-native={isDesktop ? '' : undefined}>
      <span className="en-wordmark">
        <Wordmark />
      </span>
      <div className="en-tools">
        <Button
          variant="ghost"
          size="sm"
          leadingIcon={<Globe size={16} aria-hidden />}
          aria-label={pickText('Language: English. Switch to Turkish', 'Dil: Türkçe. İngilizceye geç')}
          onClick={switchLanguage}
        >
          {language.toUpperCase()}
        </Button>
        <IconButton
          size="sm"
          icon={shown === 'dark' ? <Sun size={16} aria-hidden /> : <Moon size={16} aria-hidden />}
          label={shown === 'dark' ? pickText('Switch to light theme', 'Açık temaya geç') : pickText('Switch to dark theme', 'Koyu temaya geç')}
          onClick={toggleTheme}
        />
      </div>
      <WindowButtons groupClass="en-window" buttonClass="en-window-button" />
    </header>
  );
}
