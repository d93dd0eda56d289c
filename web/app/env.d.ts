/// <reference types="vite/client" />

// Build settings, read from the environment when the interface is built.
interface ImportMetaEnv {
  /** The remote service's origin; empty means no service calls leave the page's own origin. */
  readonly VITE_SERVICE_URL?: string;
  /** The one-line rights notice of the footer. */
  readonly VITE_RIGHTS_NOTICE?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
