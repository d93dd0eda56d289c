import { createPortal } from "react-dom";

export function PhotoLightbox({ dataUrl, subtitle, onClose }: { dataUrl: string; subtitle: string | null; onClose: () => void }) {
  return createPortal(
    <div
      className="fixed inset-0 z-[1100] flex flex-col items-center justify-center bg-black/80"
      data-photo-lightbox
      onMouseDown={(event) => {
        event.stopPropagation();
        if (event.target === event.currentTarget) onClose();
      }}
      onClick={(event) => event.stopPropagation()}
    >
      <button type="button" className="absolute right-4 top-4 text-xl text-white" title="Close" onClick={onClose}>
        ✕
      </button>
      <img src={dataUrl} alt={subtitle ?? ""} style={{ maxWidth: "90vw", maxHeight: "85vh" }} className="rounded-md" />
      {subtitle && <div className="mt-2 text-sm text-white/80">{subtitle}</div>}
    </div>,
    document.body,
  );
}
