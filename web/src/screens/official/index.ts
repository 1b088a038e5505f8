// The official community's tabs: news, the staff's picks, the publishers and the support card.
import './official.css';
export { NewsPanel, OfficialNewsPanel } from './news-panel';
export { OfficialPicksPanel, PicksPanel } from './picks-panel';
export { PublishersPanel } from './publishers-panel';
export { HelpCard, SupportCard } from './support-card';
export { NewsPanelSlot, PicksPanelSlot, PublishersPanelSlot } from './official-slots';
