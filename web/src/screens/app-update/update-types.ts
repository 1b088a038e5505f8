// What the update commands answer: the status of `app_update_info`, a release of the check, the
// download and the status, and one recorded install attempt.

export interface Release {
  version: string;
  notes: string | null;
  date: string | null;
}

export interface Attempt {
  version: string;
  from: string;
  /** Milliseconds since 1970. */
  at: number;
  notes: string | null;
}

export interface UpdateStatus {
  supported: boolean;
  reason: string | null;
  current: string;
  auto: boolean;
  lastChecked: number | null;
  attempts: Attempt[];
  justUpdated: Release | null;
  ready: Release | null;
}
