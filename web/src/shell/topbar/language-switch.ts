// The interface language's other value, for the switches of both bars.
import { getLanguage, setLanguage, type Language } from '../../i18n/language';

export function otherLanguage(language: Language = getLanguage()): Language {
  return language === 'en' ? 'tr' : 'en';
}

export function switchLanguage(): void {
  setLanguage(otherLanguage());
}
