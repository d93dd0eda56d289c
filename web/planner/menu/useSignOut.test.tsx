import { act, render, screen } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router-dom";
import { UserProvider } from "../../platform/UserProvider";
import { AUTH_TOKEN_KEY } from "../../platform/sessionToken";
import { useSignOut } from "./useSignOut";

let signOut: () => void;
function Planner() {
  signOut = useSignOut();
  return <p>planner</p>;
}

afterEach(() => vi.unstubAllGlobals());

describe("the menu's sign-out", () => {
  it("ends the session at the service, drops the token and shows the sign-in page", async () => {
    const fetchFake = vi.fn(async () => new Response("{}", { status: 200 }));
    vi.stubGlobal("fetch", fetchFake);
    localStorage.setItem(AUTH_TOKEN_KEY, "token-1");
    render(
      <UserProvider>
        <MemoryRouter initialEntries={["/planner"]}>
          <Routes>
            <Route path="/planner" element={<Planner />} />
            <Route path="/login" element={<p>sign in</p>} />
          </Routes>
        </MemoryRouter>
      </UserProvider>,
    );
    await act(async () => signOut());
    expect(await screen.findByText("sign in")).toBeTruthy();
    expect(fetchFake).toHaveBeenCalledWith("/api/auth/logout", { method: "POST" });
    expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBeNull();
  });

  it("only signs out where the page has no router", async () => {
    vi.stubGlobal("fetch", vi.fn(async () => new Response("{}", { status: 200 })));
    localStorage.setItem(AUTH_TOKEN_KEY, "token-2");
    render(
      <UserProvider>
        <Planner />
      </UserProvider>,
    );
    await act(async () => signOut());
    expect(screen.getByText("planner")).toBeTruthy();
    expect(localStorage.getItem(AUTH_TOKEN_KEY)).toBeNull();
  });
});
