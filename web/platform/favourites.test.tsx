import { act, render, waitFor } from "@testing-library/react";
import {
  FAVOURITES_KEY,
  FavouritesProvider,
  PSYCH_FAVOURITES_KEY,
  PsychFavouritesProvider,
  useFavourites,
  usePsychFavourites,
} from "./favourites";

type Favourites = ReturnType<typeof useFavourites>;

describe("technique favourites", () => {
  let seen: Favourites[];
  function Probe() {
    const f = useFavourites();
    seen.push(f);
    return null;
  }
  const latest = () => seen[seen.length - 1];
  const mount = () =>
    render(
      <FavouritesProvider>
        <Probe />
      </FavouritesProvider>,
    );

  beforeEach(() => {
    seen = [];
  });

  it("reads the stored set before writing, so the empty starting set never overwrites it", async () => {
    localStorage.setItem(FAVOURITES_KEY, "[3,1]");
    const setItem = vi.spyOn(Storage.prototype, "setItem");
    mount();
    expect(seen[0]).toMatchObject({ isHydrated: false, favouriteCount: 0 });
    await waitFor(() => expect(latest().isHydrated).toBe(true));
    expect([...latest().favourites]).toEqual([3, 1]);
    expect(setItem.mock.calls.filter(([key]) => key === FAVOURITES_KEY).map(([, v]) => v)).not.toContain("[]");
    expect(localStorage.getItem(FAVOURITES_KEY)).toBe("[3,1]");
    setItem.mockRestore();
  });

  it("toggling adds an id at the end and toggling again removes it", async () => {
    localStorage.setItem(FAVOURITES_KEY, "[3,1]");
    mount();
    await waitFor(() => expect(latest().isHydrated).toBe(true));

    act(() => latest().toggleFavourite(8));
    expect(localStorage.getItem(FAVOURITES_KEY)).toBe("[3,1,8]");
    expect(latest()).toMatchObject({ favouriteCount: 3 });
    expect(latest().isFavourite(8)).toBe(true);

    act(() => latest().toggleFavourite(8));
    expect(localStorage.getItem(FAVOURITES_KEY)).toBe("[3,1]");
    expect(latest().isFavourite(8)).toBe(false);

    act(() => latest().clearFavourites());
    expect(localStorage.getItem(FAVOURITES_KEY)).toBe("[]");
  });

  it.each([
    ["not valid JSON", "[1,"],
    ["not a list", '{"a":1}'],
  ])("a stored value that is %s gives an empty set, written back at hydration", async (_name, stored) => {
    localStorage.setItem(FAVOURITES_KEY, stored);
    mount();
    await waitFor(() => expect(latest().isHydrated).toBe(true));
    expect(latest().favouriteCount).toBe(0);
    expect(localStorage.getItem(FAVOURITES_KEY)).toBe("[]");
  });

  it("keeps the set in memory when storage refuses writes", async () => {
    mount();
    await waitFor(() => expect(latest().isHydrated).toBe(true));
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    act(() => latest().toggleFavourite(2));
    expect(latest().isFavourite(2)).toBe(true);
    setItem.mockRestore();
  });

  it("answers empty defaults outside the provider", () => {
    render(<Probe />);
    expect(latest()).toMatchObject({ favouriteCount: 0, isHydrated: false });
    latest().toggleFavourite(1);
    expect(latest().isFavourite(1)).toBe(false);
  });
});

describe("psychology-card favourites", () => {
  it("keep their own set under their own key", async () => {
    localStorage.setItem(FAVOURITES_KEY, "[1]");
    localStorage.setItem(PSYCH_FAVOURITES_KEY, "[-100005]");
    let psych!: ReturnType<typeof usePsychFavourites>;
    function Probe() {
      psych = usePsychFavourites();
      return null;
    }
    render(
      <FavouritesProvider>
        <PsychFavouritesProvider>
          <Probe />
        </PsychFavouritesProvider>
      </FavouritesProvider>,
    );
    await waitFor(() => expect(psych.isHydrated).toBe(true));
    expect([...psych.psychFavourites]).toEqual([-100005]);
    act(() => psych.togglePsychFavourite(-100009));
    expect(localStorage.getItem(PSYCH_FAVOURITES_KEY)).toBe("[-100005,-100009]");
    expect(localStorage.getItem(FAVOURITES_KEY)).toBe("[1]");
  });
});
