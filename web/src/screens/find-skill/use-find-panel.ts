// The Find Skill panel's state and actions. The panel lives only while its dialog is open: it
// probes the agents when it mounts, and every answer that arrives after it is gone is dropped.
import { useCallback, useEffect, useRef, useState } from 'react';
import { desktopApi, type FindAgent, type InspectNotice, type Need, type Search } from '../../ipc';
import { SCAN, lookupAgent, preselectedAgent, readStoredAgent, storeAgent } from './agent-choice';
import { EMPTY_EDITOR, type EditorNeed, applyEditor, canSubmitEditor, editorType } from './needs-editor';
import { withLocalReasons } from './reasons';
import { COUNTDOWN_TICK_MS, retryDueAt, secondsLeft } from './retry-countdown';
import type { Problem } from './find-texts';

export type Busy = 'folder' | 'agent' | 'scan' | 'search';
export type View = 'project' | 'review';

interface LookupRequest {
  folder: string;
  agent: string | null;
  needs: readonly Need[];
}

interface PendingRetry {
  request: LookupRequest;
  dueAt: number;
}

export interface PanelState {
  agents: readonly FindAgent[] | null;
  selected: string;
  folder: string;
  resume: boolean;
  useSkill: boolean;
  view: View;
  busy: Busy | null;
  notice: InspectNotice | null;
  needs: readonly Need[];
  editor: EditorNeed;
  editing: number | null;
  result: Search | null;
  problem: Problem | null;
  retry: PendingRetry | null;
  countdown: number;
}

const INITIAL: PanelState = {
  agents: null,
  selected: SCAN,
  folder: '',
  resume: false,
  useSkill: true,
  view: 'project',
  busy: null,
  notice: null,
  needs: [],
  editor: EMPTY_EDITOR,
  editing: null,
  result: null,
  problem: null,
  retry: null,
  countdown: 0,
};

type Patch = Partial<PanelState> | ((state: PanelState) => Partial<PanelState>);

export interface FindPanel {
  state: PanelState;
  /** A search is running or its automatic retry is pending. */
  searching: boolean;
  /** Grows by one whenever the review step is entered, so its heading can take the focus. */
  reviewEntries: number;
  /** Grows by one whenever the editor should take the focus. */
  editorFocus: number;
  selectAgent: (id: string) => void;
  setResume: (on: boolean) => void;
  setUseSkill: (on: boolean) => void;
  chooseFolder: () => void;
  inspect: (scan: boolean) => void;
  setEditor: (editor: EditorNeed) => void;
  submitEditor: () => void;
  editNeed: (index: number) => void;
  removeNeed: (index: number) => void;
  cancelEdit: () => void;
  search: () => void;
  back: () => void;
  setProblem: (problem: Problem | null) => void;
}

export function useFindPanel(target: string | null): FindPanel {
  const [state, setState] = useState<PanelState>(INITIAL);
  const [reviewEntries, setReviewEntries] = useState(0);
  const [editorFocus, setEditorFocus] = useState(0);
  const mounted = useRef(false);
  const latest = useRef(state);
  latest.current = state;

  const patch = useCallback((change: Patch) => {
    if (!mounted.current) return;
    setState((current) => {
      const next = { ...current, ...(typeof change === 'function' ? change(current) : change) };
      latest.current = next;
      return next;
    });
  }, []);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  // One probe per opening: an effect run again for the same panel waits for the same answer.
  const probe = useRef<Promise<readonly FindAgent[]> | null>(null);
  const openingTarget = useRef(target);
  useEffect(() => {
    probe.current ??= desktopApi.findAgents().then(
      (agents) => (Array.isArray(agents) ? agents : []),
      () => [],
    );
    let live = true;
    void probe.current.then((agents) => {
      if (live) patch({ agents, selected: preselectedAgent(agents, readStoredAgent(), openingTarget.current) });
    });
    return () => {
      live = false;
    };
  }, [patch]);

  const searching = state.busy === 'search' || state.retry !== null;

  const lookup = useCallback(
    (request: LookupRequest, firstTry: boolean) => {
      patch({ busy: 'search', problem: null, result: null });
      desktopApi
        .findLookup(request.folder, request.agent, request.needs)
        .then(
          (outcome) => {
            if (outcome.status === 'ok') {
              patch({ busy: null, needs: withLocalReasons(outcome.result.needs, request.needs), result: outcome.result });
            } else if (outcome.status === 'rate_limited' && firstTry) {
              const dueAt = retryDueAt(Date.now(), outcome.seconds);
              patch({ busy: null, retry: { request, dueAt }, countdown: secondsLeft(dueAt, Date.now()) });
            } else {
              patch({ busy: null, problem: outcome.status === 'rate_limited' ? 'rate' : outcome.status });
            }
          },
          () => patch({ busy: null, problem: 'unavailable' }),
        );
    },
    [patch],
  );

  const retry = state.retry;
  useEffect(() => {
    if (retry === null) return;
    const tick = () => {
      const left = secondsLeft(retry.dueAt, Date.now());
      if (left > 0) {
        patch({ countdown: left });
        return;
      }
      window.clearInterval(timer);
      patch({ countdown: 0, retry: null });
      lookup(retry.request, false);
    };
    const timer = window.setInterval(tick, COUNTDOWN_TICK_MS);
    return () => window.clearInterval(timer);
  }, [lookup, patch, retry]);

  const selectAgent = useCallback((id: string) => patch({ selected: id, resume: false }), [patch]);
  const setResume = useCallback((resume: boolean) => patch({ resume }), [patch]);
  const setUseSkill = useCallback((useSkill: boolean) => patch({ useSkill }), [patch]);

  const chooseFolder = useCallback(() => {
    if (latest.current.busy !== null) return;
    patch({ busy: 'folder', problem: null });
    desktopApi
      .findPickFolder()
      .then(
        (path) => patch(typeof path === 'string' ? { busy: null, folder: path } : { busy: null }),
        () => patch({ busy: null, problem: 'folder' }),
      );
  }, [patch]);

  const inspect = useCallback(
    (scan: boolean) => {
      const current = latest.current;
      if (current.folder === '' || current.busy !== null || current.retry !== null) return;
      const agent = scan || current.selected === SCAN ? null : current.selected;
      if (agent !== null) storeAgent(agent);
      patch({ busy: agent === null ? 'scan' : 'agent', problem: null, result: null, notice: null });
      desktopApi
        .findInspect(current.folder, agent, agent !== null && current.resume, agent !== null && current.useSkill)
        .then(
          (answer) => {
            const needs = Array.isArray(answer.needs) ? answer.needs : [];
            patch({ busy: null, needs, notice: answer.notice, view: 'review', editor: EMPTY_EDITOR, editing: null });
            if (mounted.current) setReviewEntries((count) => count + 1);
          },
          () => patch({ busy: null, notice: 'project' }),
        );
    },
    [patch],
  );

  const setEditor = useCallback((editor: EditorNeed) => patch({ editor }), [patch]);

  const focusEditor = useCallback(() => {
    if (mounted.current) setEditorFocus((count) => count + 1);
  }, []);

  const submitEditor = useCallback(() => {
    const current = latest.current;
    const blocked = current.busy !== null || current.retry !== null;
    if (!canSubmitEditor({ text: current.editor.q, needs: current.needs, editing: current.editing, blocked })) return;
    const needs = applyEditor(current.needs, current.editor, current.editing);
    if (needs === null) {
      patch({ problem: 'invalid' });
      return;
    }
    patch({ needs, result: null, problem: null, editor: EMPTY_EDITOR, editing: null });
    focusEditor();
  }, [focusEditor, patch]);

  const editNeed = useCallback(
    (index: number) => {
      const need = latest.current.needs[index];
      if (!need) return;
      patch({ editor: { q: need.q, type: editorType(need.type) }, editing: index });
      focusEditor();
    },
    [focusEditor, patch],
  );

  const removeNeed = useCallback(
    (index: number) =>
      patch((current) => ({
        needs: current.needs.filter((_, at) => at !== index),
        editor: EMPTY_EDITOR,
        editing: null,
        result: null,
        problem: null,
      })),
    [patch],
  );

  const cancelEdit = useCallback(() => patch({ editor: EMPTY_EDITOR, editing: null }), [patch]);

  const search = useCallback(() => {
    const current = latest.current;
    if (!canSearch(current)) return;
    lookup({ folder: current.folder, agent: lookupAgent(current.selected, target), needs: current.needs }, true);
  }, [lookup, target]);

  const back = useCallback(() => {
    const current = latest.current;
    if (current.busy !== null || current.retry !== null) return;
    patch({ view: 'project', problem: null });
  }, [patch]);

  const setProblem = useCallback((problem: Problem | null) => patch({ problem }), [patch]);

  return {
    state,
    searching,
    reviewEntries,
    editorFocus,
    selectAgent,
    setResume,
    setUseSkill,
    chooseFolder,
    inspect,
    setEditor,
    submitEditor,
    editNeed,
    removeNeed,
    cancelEdit,
    search,
    back,
    setProblem,
  };
}

/** Whether "Search catalog" can run: terms, nothing under way, no edit and an empty editor. */
export function canSearch(state: PanelState): boolean {
  return state.needs.length > 0 && state.busy === null && state.retry === null && state.editing === null && state.editor.q === '';
}
