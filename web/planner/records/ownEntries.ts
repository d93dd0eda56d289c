// Maps keyed by the writer's names (characters, locations, chapters, acts)
// hold names such as "__proto__" and "constructor" like any other: they are
// read and written as own entries only, never through the map's prototype,
// so such a name neither reads a value it was never given nor changes what
// the map inherits.

/** The value under a name when the map holds it as its own key. */
export function own<T>(map: { readonly [key: string]: T } | null | undefined, name: string): T | undefined {
  return map && Object.hasOwn(map, name) ? map[name] : undefined;
}

/** The map with one name set (or removed with undefined); "__proto__" is an ordinary name here. */
export function withOwn<T>(map: { readonly [key: string]: T }, name: string, value: T | undefined): Record<string, T> {
  const out: Record<string, T> = {};
  const put = (key: string, v: T) => Object.defineProperty(out, key, { value: v, enumerable: true, writable: true, configurable: true });
  for (const [key, v] of Object.entries(map)) {
    if (key !== name) put(key, v);
    else if (value !== undefined) put(key, value);
  }
  if (value !== undefined && !Object.hasOwn(map, name)) put(name, value);
  return out;
}
