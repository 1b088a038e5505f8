// A state that React reads through useSyncExternalStore: a snapshot, listeners, and changes
// that count for nothing once the screen has closed.
export class ObservableState<T> {
  private value: T;
  private readonly listeners = new Set<() => void>();
  protected closed = false;

  constructor(initial: T) {
    this.value = initial;
  }

  get state(): T {
    return this.value;
  }

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  snapshot = (): T => this.value;

  protected replace(next: T): void {
    if (this.closed) return;
    this.value = next;
    for (const listener of this.listeners) listener();
  }
}
