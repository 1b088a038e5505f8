// The frame's one hook into the update controller: feeds it the install queue's flag, takes the
// "updated" callback and starts the controller on the first mount.
import { useEffect } from 'react';
import { setItemInstalling } from './item-install-flag';
import { setUpdatedCallback, startUpdateController } from './update-controller';
import type { Release } from './update-types';

export function useUpdateController(installing: boolean, onUpdated: (release: Release) => void): void {
  useEffect(() => {
    setItemInstalling(installing);
  }, [installing]);
  useEffect(() => {
    setUpdatedCallback(onUpdated);
  }, [onUpdated]);
  useEffect(() => {
    void startUpdateController();
  }, []);
}
