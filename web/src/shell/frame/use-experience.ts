// The experience record as the frame holds it: read once on mount, written back whole then and
// after every change, its motion mirrored onto the root element as data-motion.
import { useCallback, useEffect, useRef, useState } from 'react';
import { pickText } from '../../i18n/text';
import { readExperience, writeExperience, type ExperienceRecord, type Motion } from './experience-record';

export interface Experience {
  record: ExperienceRecord;
  /** Changes flags; a failed write is ignored. */
  update: (patch: Partial<Pick<ExperienceRecord, 'welcomeDone' | 'inspected'>>) => void;
  /** Changes the motion preference; rejects, keeping the old value, when it cannot be stored. */
  setMotion: (motion: Motion) => Promise<void>;
}

export function useExperience(): Experience {
  const [record, setRecord] = useState(readExperience);
  const current = useRef(record);

  useEffect(() => {
    writeExperience(current.current);
  }, []);

  useEffect(() => {
    document.documentElement.dataset.motion = record.motion;
  }, [record.motion]);

  const update = useCallback((patch: Partial<Pick<ExperienceRecord, 'welcomeDone' | 'inspected'>>) => {
    const next = { ...current.current, ...patch };
    if (next.welcomeDone === current.current.welcomeDone && next.inspected === current.current.inspected) return;
    current.current = next;
    writeExperience(next);
    setRecord(next);
  }, []);

  const setMotion = useCallback(async (motion: Motion) => {
    const next = { ...current.current, motion };
    if (!writeExperience(next)) throw new Error(pickText('The motion preference could not be saved.', 'Hareket tercihi yerel depolamaya yazılamadı.'));
    current.current = next;
    setRecord(next);
  }, []);

  return { record, update, setMotion };
}
