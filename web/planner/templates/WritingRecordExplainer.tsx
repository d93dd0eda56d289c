import { useEffect, useRef, type ReactNode } from "react";
import { DialogFrame } from "../../platform/DialogFrame";

export interface WritingRecordExplainerProps {
  isDark: boolean;
  onClose: () => void;
  /** The demonstration of the writing-record report shown beside the explanation. */
  children?: ReactNode;
}

const records = [
  { kept: true, text: "Writing days, active time, and development time" },
  { kept: true, text: "Keystroke and paste counts, and rough typing cadence" },
  { kept: false, text: "Never your actual text, and never per-character timing" },
];

/** What the writing record is and what it proves, opened from the New Project dialog. */
export function WritingRecordExplainer({ isDark, onClose, children }: WritingRecordExplainerProps) {
  const closeButton = useRef<HTMLButtonElement>(null);

  useEffect(() => closeButton.current?.focus(), []);

  const panel = isDark ? "bg-[#141418] text-slate-100" : "bg-white text-slate-800";
  const muted = isDark ? "text-slate-400" : "text-slate-500";
  const box = isDark ? "border-white/10 bg-white/5" : "border-slate-200 bg-slate-50";

  return (
    <DialogFrame
      onCancel={onClose}
      labelledBy="writing-record-explainer-title"
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-black/60"
      className={`flex h-[90vh] max-h-[720px] w-[95vw] max-w-[1100px] overflow-hidden rounded-xl shadow-2xl ${panel}`}
    >
      <div className="flex w-[38%] min-w-[340px] flex-col gap-5 overflow-y-auto p-8">
        <div className={`text-xs font-semibold uppercase tracking-widest ${muted}`}>Writing Record</div>
        <h2 id="writing-record-explainer-title" className="font-display text-3xl leading-tight">
          Prove the work is your own.
        </h2>
        <p className="text-sm leading-relaxed">
          As you write and develop this project, the Writing Record keeps a private, on-device log of how it came
          together: the days you wrote, active time, typing versus pasting, and development activity. It builds a
          picture of real human authorship that you can show if anyone ever questions whether the work is yours.
        </p>
        <section>
          <h3 className={`mb-2 text-xs font-semibold uppercase tracking-wider ${muted}`}>What it records</h3>
          <ul className="flex flex-col gap-2 text-sm">
            {records.map(({ kept, text }) => (
              <li key={text} className="flex gap-2">
                <span aria-hidden="true" className={kept ? "text-green-500" : "text-red-500"}>
                  {kept ? "✓" : "✕"}
                </span>
                {text}
              </li>
            ))}
          </ul>
        </section>
        <section className={`rounded-lg border p-4 text-sm leading-relaxed ${box}`}>
          <h3 className="mb-1 font-semibold">Private and tamper-evident</h3>
          <p>
            Nothing leaves your machine, and the record is saved inside your project file so it travels with it. It
            is protected by a hash chain: a later edit, deletion, or backdate of any entry before the newest one is
            detectable, though entries cut off the end of the log are not. It is honest proof, not an unbreakable
            seal.
          </p>
        </section>
        <button
          ref={closeButton}
          type="button"
          onClick={onClose}
          className="mt-auto self-start rounded-md bg-indigo-600 px-5 py-2 text-sm font-semibold text-white hover:bg-indigo-500"
        >
          Got it
        </button>
      </div>
      <div className={`min-w-0 flex-1 overflow-auto border-l ${isDark ? "border-white/10" : "border-slate-200"}`}>
        {children}
      </div>
    </DialogFrame>
  );
}
