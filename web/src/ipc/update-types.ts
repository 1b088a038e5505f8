// The skill update rows of the site's update lists, and the answer of an announcement.

/** The site's measurement of an announced version. */
export type MeasureState = 'queued' | 'measuring' | 'measured' | 'stale';

/** The review state of an update the signed-in user announced. */
export type ReviewStatus = 'review' | 'published' | 'rejected' | 'unknown';

export interface UpdatePost {
  id: string;
  body: string;
}

export interface UpdateRow {
  /** "k:" and a catalogue skill, or "u:" and a marketplace product. */
  skill: string;
  title: string;
  version: string;
  /** Milliseconds since 1970. */
  at: number | null;
  note: string | null;
  auto: boolean;
  measure: MeasureState | null;
  measuredAt: number | null;
  before: number | null;
  after: number | null;
  post: UpdatePost | null;
  /** Only in the signed-in user's own rows. */
  status?: ReviewStatus;
}

export interface AnnounceResult {
  status: ReviewStatus;
  version: string;
  verified: boolean;
}
