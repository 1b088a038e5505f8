// The account page's own topics and comments, with the tab row they share with the favourites.
import './own-lists.css';
export { AccountActivity, AccountActivitySlot, type AccountActivityProps } from './account-activity';
