// How many browser test files run at once, and the workers that run them.
//
// A file spends much of its time waiting on the page's frames, timers and planned delays, so two
// files side by side leave a share of two cores idle: three keep both busy, and took eight of
// the dearest files from 287 to 205 s on two cores (a fourth gained 7 % more, with every test
// slower still). Beyond that half again as many files as cores, at most eight Chromiums at once
// (each takes a few hundred MB).
//
// The pool keeps every worker it starts until the run ends. A worker that runs files one after
// another in its loaded modules (isolate: false) is otherwise ended as soon as it falls idle
// while others still run, and the pool then ends it a second time: that second end rejects
// with "Terminating worker thread" where nothing awaits it, and Vitest stops the whole run at
// once, the files still running left without a result.
export interface BrowserWorkerPool {
  fileParallelism: boolean;
  maxWorkers: number;
  minWorkers: number;
}

export function browserWorkerPool(cores: number): BrowserWorkerPool {
  const workers = cores >= 2 ? Math.min(8, Math.ceil(cores * 1.5)) : 1;
  return { fileParallelism: workers > 1, maxWorkers: workers, minWorkers: workers };
}
