// The board's derived values are asked for after every board change, most of
// which (a title, a note) leave what they read as it was: each keeps its last
// answer while its inputs are the same objects.

/** A keeper of one last answer: `compute` runs again only when some input is not the one it was. */
export type LastAnswer<T> = (inputs: readonly unknown[], compute: () => T) => T;

export function lastAnswer<T>(): LastAnswer<T> {
  let last: { inputs: readonly unknown[]; answer: T } | null = null;
  return (inputs, compute) => {
    if (!last || last.inputs.length !== inputs.length || inputs.some((input, i) => input !== last!.inputs[i])) {
      last = { inputs, answer: compute() };
    }
    return last.answer;
  };
}
