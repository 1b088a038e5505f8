// The official community's tabs: news, the staff's picks, the publishers and the support card.
import './official.css';
export { NewsPanel, OfficialNewsPanel } from './news-panel';
export { HelpCard, SupportCard } from './support-card';
export { NewsPanelSlot } from './official-slots';
