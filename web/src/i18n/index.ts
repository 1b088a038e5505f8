// The interface's two languages: the language store, text pairs and locale formatters.
export {
  type Language,
  LANGUAGE_STORAGE_KEY,
  getLanguage,
  setLanguage,
  subscribeLanguage,
  useLanguage,
  localeTag,
} from './language';
export { pickText, countLabel, countNoun, type EnglishNoun } from './text';
export {
  type TimeValue,
  formatNumber,
  formatCompact,
  formatCount,
  formatFixed,
  formatPercent,
  formatChange,
  formatDate,
  formatDateTime,
  formatLongDate,
  formatTime,
  formatWeekdayDate,
  formatDayLabel,
  formatIsoDay,
  formatRelative,
} from './format';
