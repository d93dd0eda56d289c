/// <reference types="vite/client" />

// Build settings, read from the environment when the interface is built.
interface ImportMetaEnv {
  /** The remote service's origin; empty means no service calls leave the page's own origin. */
  readonly VITE_SERVICE_URL?: string;
  /** The one-line rights notice of the footer. */
  readonly VITE_RIGHTS_NOTICE?: string;
  /** The maker's support address, offered on the account page. */
  readonly VITE_SUPPORT_EMAIL?: string;
  /** The product web site's terms of service and privacy policy, linked from registration. */
  readonly VITE_TERMS_URL?: string;
  readonly VITE_PRIVACY_URL?: string;
  /** The product web site, opened from the planner's navigation menu. */
  readonly VITE_WEBSITE_URL?: string;
  /** The style sheet of the web-font service that exported print pages and pictures link for their typeface. */
  readonly VITE_WEB_FONT_URL?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
