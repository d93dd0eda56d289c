// The question before a character or location is removed, naming what goes with it.

export interface RemoveDialogProps {
  name: string;
  text: string;
  onCancel(): void;
  onConfirm(): void;
}

export function RemoveDialog({ name, text, onCancel, onConfirm }: RemoveDialogProps) {
  return (
    <div className="fixed inset-0 z-[80] flex items-center justify-center bg-black/40" onClick={onCancel}>
      <div role="alertdialog" aria-label={`Remove “${name}”?`} className="w-80 rounded-lg bg-white p-4 text-sm text-slate-800 shadow-xl" onClick={(e) => e.stopPropagation()}>
        <h3 className="mb-2 font-semibold">Remove “{name}”?</h3>
        <p className="mb-3">{text}</p>
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded bg-slate-100 px-3 py-1" onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className="rounded bg-red-600 px-3 py-1 text-white" onClick={onConfirm}>
            Permanently Delete
          </button>
        </div>
      </div>
    </div>
  );
}
