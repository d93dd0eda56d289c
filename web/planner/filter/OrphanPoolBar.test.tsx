import { fireEvent, render, screen } from "@testing-library/react";
import { emptyOrphanPoolFilter, type OrphanPoolFilter } from "./orphanPool";
import { OrphanPoolBar, orphanActOptions } from "./OrphanPoolBar";

describe("orphan pool bar", () => {
  it("offers the first three acts and every other act tag once", () => {
    expect(orphanActOptions([null, "Act 2", "Coda", "Coda", ""])).toEqual(["Act 1", "Act 2", "Act 3", "Coda"]);
  });

  it("choosing a value sets it, choosing it again clears it, and × clear clears everything", () => {
    const changes: OrphanPoolFilter[] = [];
    const bar = (filter: OrphanPoolFilter) => (
      <OrphanPoolBar filter={filter} onFilterChange={(f) => changes.push(f)} recent={false} onRecentChange={() => {}} actTags={[]} characters={["Zoë", "Élise"]} locations={[]} />
    );
    const { rerender } = render(bar(emptyOrphanPoolFilter));
    expect(screen.getByPlaceholderText("Search orphan scenes…")).toBeTruthy();
    expect(screen.getByText("Filter scenes by:")).toBeTruthy();
    expect(screen.queryByText("× clear")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Character" }));
    fireEvent.click(screen.getByRole("menuitemcheckbox", { name: "Zoë" }));
    expect(changes.at(-1)).toEqual({ ...emptyOrphanPoolFilter, character: "Zoë" });

    rerender(bar({ ...emptyOrphanPoolFilter, character: "Zoë", search: "inn" }));
    fireEvent.click(screen.getByRole("button", { name: /^Zoë/ }));
    fireEvent.click(screen.getByRole("menuitemcheckbox", { name: "Zoë" }));
    expect(changes.at(-1)).toEqual({ ...emptyOrphanPoolFilter, search: "inn" });
    fireEvent.click(screen.getByText("× clear"));
    expect(changes.at(-1)).toEqual(emptyOrphanPoolFilter);
  });
});
