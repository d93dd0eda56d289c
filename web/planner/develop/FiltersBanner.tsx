// The banner over the board while the beat filter is active.

import { counted } from "../text/counted";

export interface FiltersBannerProps {
  matching: number;
  total: number;
  onEdit: () => void;
  onClear: () => void;
}

export function FiltersBanner({ matching, total, onEdit, onClear }: FiltersBannerProps) {
  return (
    <div role="status" className="mx-4 mt-2 flex items-center gap-3 rounded-lg bg-amber-50 px-3 py-1.5 text-xs text-amber-900">
      <span className="font-semibold">Filters active</span>
      <span>{`showing ${matching} of ${counted(total, "beat")}`}</span>
      <button type="button" className="ml-auto underline" onClick={onEdit}>
        Edit filters
      </button>
      <button type="button" className="underline" onClick={onClear}>
        Clear all
      </button>
    </div>
  );
}
