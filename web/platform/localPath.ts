/**
 * True for a path on this site: it starts with "/" and its second character
 * is neither "/" nor "\" (which browsers read as another host). Control
 * characters are refused too, since URL parsing drops tabs and line breaks
 * and "/\t/host" would otherwise become "//host".
 */
export function isLocalPath(value: unknown): value is string {
  return (
    typeof value === "string" &&
    value.startsWith("/") &&
    value[1] !== "/" &&
    value[1] !== "\\" &&
    !/[\u0000-\u001f\u007f]/.test(value)
  );
}
