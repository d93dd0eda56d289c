const hexColorPattern = /^#[0-9a-fA-F]{6}$/;

/**
 * The colour when it is six hexadecimal digits after "#", else `null`.
 * Colours from the service and from project files end up in style values,
 * so nothing else is let through.
 */
export function cardHexColor(value: unknown): string | null {
  return typeof value === "string" && hexColorPattern.test(value) ? value : null;
}
