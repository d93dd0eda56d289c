// How many cases a property test tries, and from which seed. In CI (and
// whenever FAST_CHECK_SEED is given) the seed is fixed, so every run tries
// the same cases and a failure shows again on the next run; elsewhere each
// run explores new cases, and a failure prints the seed that reproduces it.

const fixedSeed = 20260101;

export function propertyRuns(numRuns: number): { numRuns: number; seed?: number } {
  const given = process.env.FAST_CHECK_SEED;
  if (given !== undefined && given !== "") return { numRuns, seed: Number(given) };
  return process.env.CI ? { numRuns, seed: fixedSeed } : { numRuns };
}
