import type { InputHTMLAttributes, ReactNode } from "react";

export const inputClass =
  "w-full rounded-lg border border-card-border bg-card-bg px-3 py-2 text-sm text-foreground outline-none focus:border-accent-blue";

export const primaryButtonClass =
  "w-full rounded-lg bg-navy px-5 py-2.5 text-sm font-semibold text-white transition-opacity hover:opacity-90 disabled:cursor-not-allowed disabled:opacity-50";

interface FieldProps extends InputHTMLAttributes<HTMLInputElement> {
  label: ReactNode;
  /** Shown after the label, in muted text. */
  note?: string;
  hint?: string;
  /** Beside the label, at the right (the sign-in page's "Forgot password?"). */
  aside?: ReactNode;
}

/** A labelled input, with an optional note after the label and a hint below. */
export function Field({ label, note, hint, aside, id, ...input }: FieldProps) {
  return (
    <div className="mb-4">
      <div className="mb-1 flex items-baseline justify-between">
        <span className="text-sm font-medium text-foreground">
          <label htmlFor={id}>{label}</label>
          {note && <span className="ml-1 font-normal text-muted">{note}</span>}
        </span>
        {aside}
      </div>
      <input id={id} className={inputClass} {...input} />
      {hint && <p className="mt-1 text-xs text-muted">{hint}</p>}
    </div>
  );
}

export function ErrorLine({ text }: { text: string | null }) {
  if (!text) return null;
  return (
    <p role="alert" className="mb-4 text-sm text-red-600">
      {text}
    </p>
  );
}

export function PageTitle({ title, subtitle }: { title: string; subtitle?: string }) {
  return (
    <div className="mb-6 text-center">
      <h1 className="text-2xl text-navy">{title}</h1>
      {subtitle && <p className="mt-1 text-sm text-muted">{subtitle}</p>}
    </div>
  );
}

type ValueProps = Pick<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange">;

/** The required e-mail field of the sign-in and registration forms. */
export function EmailField({ id, ...value }: { id: string } & ValueProps) {
  return <Field id={id} label="Email" type="email" autoComplete="email" required {...value} />;
}

export interface SubmitButtonProps {
  label: string;
  /** Shown while the request is on its way; the button is disabled meanwhile. */
  busyLabel: string;
  busy: boolean;
  disabled?: boolean;
}

export function SubmitButton({ label, busyLabel, busy, disabled = false }: SubmitButtonProps) {
  return (
    <button type="submit" disabled={busy || disabled} className={primaryButtonClass}>
      {busy ? busyLabel : label}
    </button>
  );
}
