import { APP_VERSION } from "../platform/appVersion";

const RIGHTS_NOTICE = import.meta.env.VITE_RIGHTS_NOTICE ?? "© Quillarc. All rights reserved.";

export function SiteFooter() {
  return (
    <footer className="py-6 text-center text-xs text-muted">
      <p>Quillarc | Professional Writing and Plotting Tools.</p>
      <p>v{APP_VERSION}</p>
      <p>{RIGHTS_NOTICE}</p>
    </footer>
  );
}
