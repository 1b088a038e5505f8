// The interface's own loose version order: three leading numbers, then the pre-release text.

interface LooseVersion {
  numbers: [number, number, number];
  pre: string;
}

function leadingNumber(part: string | undefined): number {
  const digits = /^\d+/.exec(part ?? '');
  return digits ? Number(digits[0]) : 0;
}

function looseVersion(text: string): LooseVersion {
  let rest = text.trim();
  if (rest.startsWith('v') || rest.startsWith('V')) rest = rest.slice(1);
  const plus = rest.indexOf('+');
  if (plus >= 0) rest = rest.slice(0, plus);
  const dash = rest.indexOf('-');
  const core = dash >= 0 ? rest.slice(0, dash) : rest;
  const pre = dash >= 0 ? rest.slice(dash + 1) : '';
  const parts = core.split('.');
  return { numbers: [leadingNumber(parts[0]), leadingNumber(parts[1]), leadingNumber(parts[2])], pre };
}

/** Below 0 when `a` is older than `b`, 0 when they are the same, above 0 when newer. */
export function compareVersions(a: string, b: string): number {
  const left = looseVersion(a);
  const right = looseVersion(b);
  for (let index = 0; index < 3; index += 1) {
    const difference = (left.numbers[index] ?? 0) - (right.numbers[index] ?? 0);
    if (difference !== 0) return Math.sign(difference);
  }
  if (left.pre === right.pre) return 0;
  if (left.pre === '') return 1;
  if (right.pre === '') return -1;
  return left.pre < right.pre ? -1 : 1;
}
