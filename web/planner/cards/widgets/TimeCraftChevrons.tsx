import { chevronPolygons } from "./chevronShapes";

export function TimeCraftChevrons({ subType, onDark }: { subType: string; onDark?: boolean }) {
  const fill = onDark ? "rgba(255,255,255,0.18)" : "rgba(100,116,139,0.22)";
  return (
    <svg viewBox="0 0 156 38" width="100%" aria-hidden="true" data-time-craft-chevrons>
      {chevronPolygons(subType).map((pts) => (
        <polygon key={pts} points={pts} fill={fill} />
      ))}
    </svg>
  );
}
