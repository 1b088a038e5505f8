// What the update views can ask of the controller; the review gallery hands stand-ins.
import { checkNow, dismissUpdate, later, restartToUpdate, setAutoUpdate, updateNow } from './update-controller';

export interface UpdateActions {
  checkNow: () => unknown;
  updateNow: () => unknown;
  restartToUpdate: () => unknown;
  later: () => void;
  dismiss: () => void;
  setAutoUpdate: (enabled: boolean) => Promise<void>;
}

export const controllerActions: UpdateActions = {
  checkNow,
  updateNow,
  restartToUpdate,
  later,
  dismiss: dismissUpdate,
  setAutoUpdate,
};
