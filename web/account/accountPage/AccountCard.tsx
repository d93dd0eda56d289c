import type { ReactNode } from "react";

export function AccountCard({ title, danger = false, children }: { title: string; danger?: boolean; children: ReactNode }) {
  return (
    <section
      className={`mb-5 rounded-xl border bg-card-bg p-6 text-foreground shadow-sm ${
        danger ? "border-red-300 bg-red-50/40" : "border-card-border"
      }`}
    >
      <h2 className={`mb-4 text-lg ${danger ? "text-red-700" : "text-navy"}`}>{title}</h2>
      {children}
    </section>
  );
}

export function Outcome({ text, good }: { text: string | null; good: boolean }) {
  if (!text) return null;
  return (
    <p role={good ? "status" : "alert"} className={`mt-3 text-sm ${good ? "text-green-700" : "text-red-600"}`}>
      {text}
    </p>
  );
}
