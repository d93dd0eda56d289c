export function NotFoundPage() {
  return (
    <main className="flex min-h-[var(--app-min-height,100vh)] items-center justify-center font-sans text-sm">
      <h1>404: This page could not be found.</h1>
    </main>
  );
}
