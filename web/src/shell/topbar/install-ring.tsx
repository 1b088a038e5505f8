// The install queue button's progress ring while a job runs or waits: filled to the running
// job's share, or a quarter that spins while the share is unknown.
const RADIUS = 6.25;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;
export const UNKNOWN_SHARE = 25;

export function ringOffset(percent: number | null): number {
  const shown = percent ?? UNKNOWN_SHARE;
  return CIRCUMFERENCE * (1 - Math.min(100, Math.max(0, shown)) / 100);
}

export function InstallRing({ percent }: { percent: number | null }) {
  return (
    <svg className="dk-ring" viewBox="0 0 16 16" width={16} height={16} data-spinning={percent === null ? '' : undefined} data-percent={percent ?? UNKNOWN_SHARE} aria-hidden>
      <circle className="dk-ring-track" cx={8} cy={8} r={RADIUS} fill="none" strokeWidth={1.5} />
      <circle
        className="dk-ring-fill"
        cx={8}
        cy={8}
        r={RADIUS}
        fill="none"
        strokeWidth={1.5}
        strokeLinecap="round"
        strokeDasharray={CIRCUMFERENCE}
        strokeDashoffset={ringOffset(percent)}
        transform="rotate(-90 8 8)"
      />
    </svg>
  );
}
