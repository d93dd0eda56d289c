export function ComingSoonPage() {
  return (
    <main className="flex min-h-[var(--app-min-height,100vh)] flex-col items-center justify-center gap-3 bg-[#f0f2f7] text-center text-[#2c3e50]">
      <h1 className="text-4xl">Quillarc</h1>
      <p className="text-sm">The complete database of narrative technique. Coming soon.</p>
    </main>
  );
}
