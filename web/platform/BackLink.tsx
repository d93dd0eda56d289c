import { Link } from "react-router-dom";

/** The back link at the head of a reference page. */
export function BackLink({ href, label }: { href: string; label: string }) {
  return (
    <Link to={href} className="mb-6 inline-block text-sm text-muted transition-colors hover:text-foreground">
      ← <em>{label}</em>
    </Link>
  );
}
