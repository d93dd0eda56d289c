export function PlannerPage() {
  return <main data-page="planner" className="h-full font-sans" />;
}
