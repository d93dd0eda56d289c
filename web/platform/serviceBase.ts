const DEFAULT_SERVICE_URL = "http://127.0.0.1:8787";

/** Normalises a configured service origin: surrounding space and trailing "/" removed. */
export function serviceBaseFrom(setting: string | undefined): string {
  return (setting ?? DEFAULT_SERVICE_URL).trim().replace(/\/+$/, "");
}

/** The remote service's origin, a build setting; "" when the build turned service calls off. */
export const SERVICE_BASE = serviceBaseFrom(import.meta.env.VITE_SERVICE_URL);
