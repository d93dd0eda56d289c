export function NotFoundPage() {
  return (
    <main className="flex h-full items-center justify-center font-sans text-sm">
      <h1>404: This page could not be found.</h1>
    </main>
  );
}
