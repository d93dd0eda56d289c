// A character's photo, or the first letter of the name in capitals.

export function CharacterAvatar({ name, photo, color, size = 28 }: { name: string; photo?: string; color: string; size?: number }) {
  return photo ? (
    <img src={photo} alt="" className="shrink-0 rounded-full object-cover" style={{ width: size, height: size }} />
  ) : (
    <span aria-hidden className="flex shrink-0 items-center justify-center rounded-full font-bold text-white" style={{ width: size, height: size, background: color, fontSize: size * 0.45 }}>
      {name.slice(0, 1).toUpperCase()}
    </span>
  );
}
