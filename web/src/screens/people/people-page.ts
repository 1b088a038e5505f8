// The page context of the people and messages sections: the host's status line (`flash`) and
// the frame's requests that the screens below use.
import { createContext, useContext } from 'react';
import type { SignInAsks } from '../../shell/site-kit';

export interface PeoplePage extends SignInAsks {
  /** Shows a text in the page head's status line until the next one. */
  flash: (text: string) => void;
  openTool: (key: string) => void;
  openLink: (url: string) => void;
  openPrivacy: () => void;
  /** Asks the notifications to be read again, after a connection changed. */
  refreshNotifications: () => void;
}

const refused = () => Promise.resolve(false);
const nothing = () => undefined;

const ALONE: PeoplePage = {
  flash: nothing,
  requestSignIn: refused,
  requestVerification: refused,
  openTool: nothing,
  openLink: nothing,
  openPrivacy: nothing,
  refreshNotifications: nothing,
};

export const PeoplePageContext = createContext<PeoplePage>(ALONE);

export function usePeoplePage(): PeoplePage {
  return useContext(PeoplePageContext);
}
