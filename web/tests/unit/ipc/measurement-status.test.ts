// The shared measurement status: the plain browser's answer, the one request shared by callers,
// answers that arrive after a change started, failed changes and the subscribers.
import { describe, expect, it, vi } from 'vitest';
import { createMeasurementStatusStore, type MeasurementStatus } from '../../../src/ipc/measurement-status';
import { deferred, type Deferred } from '../support/deferred';

const OFF: MeasurementStatus = { enabled: false, registered: false, deletionPending: false };
const ON: MeasurementStatus = { enabled: true, registered: true, deletionPending: false };
const PENDING: MeasurementStatus = { enabled: false, registered: true, deletionPending: true };

/** A store whose status requests wait for the test to answer them. */
function scripted(desktop = true) {
  const asked: Deferred<MeasurementStatus>[] = [];
  const status = vi.fn(() => {
    const answer = deferred<MeasurementStatus>();
    asked.push(answer);
    return answer.promise;
  });
  const store = createMeasurementStatusStore({ desktop: () => desktop, status });
  return { store, status, asked };
}

const answerAt = (asked: Deferred<MeasurementStatus>[], index: number) => {
  const answer = asked[index];
  if (!answer) throw new Error(`no request ${index}`);
  return answer;
};

describe('loading the measurement status', () => {
  it('answers all flags off outside the desktop app without asking or storing', async () => {
    const { store, status } = scripted(false);
    await expect(store.load()).resolves.toEqual(OFF);
    expect(status).not.toHaveBeenCalled();
    expect(store.current()).toBeNull();
  });

  it('shares one request between callers while it is in flight, then asks again', async () => {
    const { store, status, asked } = scripted();
    const first = store.load();
    const second = store.load();
    expect(status).toHaveBeenCalledTimes(1);
    answerAt(asked, 0).resolve(ON);
    await expect(Promise.all([first, second])).resolves.toEqual([ON, ON]);
    expect(store.current()).toEqual(ON);

    const third = store.load();
    expect(status).toHaveBeenCalledTimes(2);
    answerAt(asked, 1).resolve(OFF);
    await expect(third).resolves.toEqual(OFF);
    expect(store.current()).toEqual(OFF);
  });

  it('a failed request is passed on, stores nothing and is not shared afterwards', async () => {
    const { store, status, asked } = scripted();
    const first = store.load();
    answerAt(asked, 0).reject('Could not access reports.');
    await expect(first).rejects.toBe('Could not access reports.');
    expect(store.current()).toBeNull();
    void store.load();
    expect(status).toHaveBeenCalledTimes(2);
  });
});

describe('changing the measurement status', () => {
  it('keeps what a change answered over a status asked for before it', async () => {
    const { store, asked } = scripted();
    const early = store.load();
    await store.change(() => Promise.resolve(ON));
    expect(store.current()).toEqual(ON);
    answerAt(asked, 0).resolve(OFF);
    await expect(early).resolves.toEqual(OFF);
    expect(store.current()).toEqual(ON);
  });

  it('does not hand a request sent before a change to a caller after it', async () => {
    const { store, status, asked } = scripted();
    void store.load();
    await store.change(() => Promise.resolve(ON));
    const later = store.load();
    expect(status).toHaveBeenCalledTimes(2);
    answerAt(asked, 1).resolve(PENDING);
    await later;
    expect(store.current()).toEqual(PENDING);
  });

  it('a failed change loads the status again and passes the failure on', async () => {
    const { store, asked } = scripted();
    const change = store.change(() => Promise.reject('Could not change measurement.'));
    await vi.waitFor(() => expect(asked).toHaveLength(1));
    answerAt(asked, 0).resolve(PENDING);
    await expect(change).rejects.toBe('Could not change measurement.');
    expect(store.current()).toEqual(PENDING);
  });

  it('a failed change whose reload fails too passes on the change’s failure', async () => {
    const { store, asked } = scripted();
    const change = store.change(() => Promise.reject('first'));
    await vi.waitFor(() => expect(asked).toHaveLength(1));
    answerAt(asked, 0).reject('second');
    await expect(change).rejects.toBe('first');
    expect(store.current()).toBeNull();
  });

  it('tells every subscriber of each new value until it unsubscribes', async () => {
    const { store } = scripted();
    const heard: (MeasurementStatus | null)[] = [];
    const stop = store.subscribe(() => heard.push(store.current()));
    await store.change(() => Promise.resolve(ON));
    await store.change(() => Promise.resolve(OFF));
    stop();
    await store.change(() => Promise.resolve(PENDING));
    expect(heard).toEqual([ON, OFF]);
  });
});
