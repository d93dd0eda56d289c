// The two-part tile after a lane's last slot: a new slot with a Blank Scene
// Card, or an empty one.

export interface AddTileProps {
  onAddBlank: () => void;
  onAddEmpty: () => void;
  blankTitle?: string;
  emptyTitle?: string;
}

export function AddTile({
  onAddBlank,
  onAddEmpty,
  blankTitle = "Add blank scene card — ready to fill in",
  emptyTitle = "Add empty cell — drag any card type in",
}: AddTileProps) {
  const half = "flex flex-1 flex-col items-center justify-center gap-1 px-2 text-center hover:bg-indigo-50/60";
  return (
    <div
      data-add-tile
      className="flex shrink-0 flex-col divide-y divide-dashed divide-slate-300 overflow-hidden rounded-xl border-2 border-dashed border-slate-300 text-muted"
      style={{ width: 200, minHeight: 160 }}
    >
      <button type="button" className={half} title={blankTitle} onClick={onAddBlank}>
        <span className="text-xs font-semibold">Add Blank Scene Card</span>
        <span className="text-[10px]">Ready to fill in</span>
      </button>
      <button type="button" className={half} title={emptyTitle} onClick={onAddEmpty}>
        <span className="text-xs font-semibold">Add Empty Cell</span>
        <span className="text-[10px]">Drag any card type in</span>
      </button>
    </div>
  );
}
