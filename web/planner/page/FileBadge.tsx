// The open project's file name at the window's top right; a collaboration
// copy also names its collaborator.

export interface FileBadgeProps {
  fileName: string | null;
  collaborator?: string | null;
}

export function FileBadge({ fileName, collaborator }: FileBadgeProps) {
  if (!fileName) return null;
  return (
    <div
      data-file-badge
      className="pointer-events-none fixed z-[60] font-mono text-[10px] text-slate-500"
      style={{ top: 7, right: 14 }}
    >
      {fileName}
      {collaborator ? <span className="ml-2 font-semibold text-amber-600">COLLAB: {collaborator.toUpperCase()}</span> : null}
    </div>
  );
}
