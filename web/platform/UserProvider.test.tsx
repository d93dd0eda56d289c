import { act, render, screen, waitFor } from "@testing-library/react";
import { UserProvider, useUser, type UserState } from "./UserProvider";
import { AUTH_TOKEN_KEY } from "./sessionToken";

const ada = { name: "Ada", email: "ada@example.com", createdAt: "2025-03-05T10:00:00Z" };

const json = (status: number, body: unknown) =>
  new Response(JSON.stringify(body), { status, headers: { "Content-Type": "application/json" } });

let state: UserState;
function Probe() {
  state = useUser();
  return <p data-testid="user">{state.isLoading ? "loading" : (state.user?.email ?? "signed out")}</p>;
}

function mount(fake: (url: string, init?: RequestInit) => Promise<Response>) {
  const fetchFake = vi.fn(fake);
  vi.stubGlobal("fetch", fetchFake);
  render(
    <UserProvider>
      <Probe />
    </UserProvider>,
  );
  return fetchFake;
}

afterEach(() => vi.unstubAllGlobals());

describe("session user", () => {
  it.each([
    ["the service is unreachable", () => Promise.reject(new TypeError("Failed to fetch"))],
    ["the service refuses with 401", async () => json(401, { error: "Not signed in" })],
    ["the answer is not JSON", async () => new Response("<html>", { status: 502 })],
    ["the answer has no user", async () => json(200, {})],
  ])("counts as signed out when %s", async (_name, answer) => {
    mount(answer);
    await waitFor(() => expect(screen.getByTestId("user").textContent).toBe("signed out"));
    expect(state.user).toBeNull();
    expect(state.isLoading).toBe(false);
  });

  it("asks /api/auth/me once on mount and offers the answer", async () => {
    const fetchFake = mount(async () => json(200, { user: ada }));
    await waitFor(() => expect(screen.getByTestId("user").textContent).toBe(ada.email));
    expect(fetchFake.mock.calls.map(([url]) => url)).toEqual(["/api/auth/me"]);
  });

  it("refresh replaces the user after a sign-in", async () => {
    let signedIn = false;
    mount(async () => (signedIn ? json(200, { user: ada }) : json(401, {})));
    await waitFor(() => expect(state.isLoading).toBe(false));
    signedIn = true;
    await act(() => state.refresh());
    expect(state.user).toEqual(ada);
  });

  it.each([
    ["answers 500", async () => json(500, { error: "boom" })],
    ["cannot be sent at all", () => Promise.reject(new TypeError("Failed to fetch"))],
  ])("logout clears the token and the user even when the sign-out request %s", async (_name, logoutAnswer) => {
    localStorage.setItem(AUTH_TOKEN_KEY, "secret");
    const fetchFake = mount((url) => (url === "/api/auth/logout" ? logoutAnswer() : Promise.resolve(json(200, { user: ada }))));
    await waitFor(() => expect(state.user).toEqual(ada));

    await act(() => state.logout());

    expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBeNull();
    expect(state.user).toBeNull();
    expect(fetchFake).toHaveBeenCalledWith("/api/auth/logout", { method: "POST" });
  });

  it("a who-is-signed-in answer that arrives after logout does not sign the user back in", async () => {
    let answerMe: (r: Response) => void = () => {};
    mount((url) =>
      url === "/api/auth/me" ? new Promise<Response>((resolve) => (answerMe = resolve)) : Promise.resolve(json(200, {})),
    );
    await act(() => state.logout());
    await act(async () => answerMe(json(200, { user: ada })));
    expect(state.user).toBeNull();
    expect(state.isLoading).toBe(false);
  });

  it("outside the provider: no user, still loading, actions do nothing", async () => {
    render(<Probe />);
    expect(state.user).toBeNull();
    expect(state.isLoading).toBe(true);
    await expect(state.logout()).resolves.toBeUndefined();
  });
});
