// The storefront's query answers for the life of the page, and a hook that reads one of them:
// pending, failed (with a retry that asks anew) or answered.
import { useCallback, useEffect, useState } from 'react';
import { desktopApi } from '../../../ipc';
import type { CatalogPage, Query } from '../../../ipc/types';
import { type AnswerMemory, createAnswerMemory } from './chart-answers';

const pageAnswers: AnswerMemory = createAnswerMemory((query) => desktopApi.query(query));

export interface Answer {
  /** Null while pending; "failed" after a failure. */
  page: CatalogPage | null | 'failed';
  retry: () => void;
}

export function useAnswer(query: Query, memory: AnswerMemory = pageAnswers): Answer {
  const [tries, setTries] = useState(0);
  const [page, setPage] = useState<CatalogPage | null | 'failed'>(() => memory.known(query) ?? null);
  const key = JSON.stringify(query);
  useEffect(() => {
    let current = true;
    const asked = JSON.parse(key) as Query;
    const known = memory.known(asked);
    setPage(known ?? null);
    if (!known) {
      memory.ask(asked).then(
        (answer) => current && setPage(answer),
        () => current && setPage('failed'),
      );
    }
    return () => {
      current = false;
    };
  }, [key, memory, tries]);
  const retry = useCallback(() => setTries((count) => count + 1), []);
  return { page, retry };
}
