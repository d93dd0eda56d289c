import { act, renderHook } from "@testing-library/react";
import { useQuotaToast } from "./quotaToast";

describe("the storage-full toast", () => {
  afterEach(() => vi.useRealTimers());

  const full = () => act(() => void window.dispatchEvent(new CustomEvent("pv-quota-exceeded")));

  it("shows on every event and hides 8 s after the latest", () => {
    vi.useFakeTimers();
    const { result } = renderHook(() => useQuotaToast());
    expect(result.current.visible).toBe(false);
    full();
    expect(result.current.visible).toBe(true);
    act(() => void vi.advanceTimersByTime(5000));
    full();
    act(() => void vi.advanceTimersByTime(5000));
    expect(result.current.visible).toBe(true);
    act(() => void vi.advanceTimersByTime(3000));
    expect(result.current.visible).toBe(false);
  });

  it("closes with its button", () => {
    const { result } = renderHook(() => useQuotaToast());
    full();
    act(() => result.current.dismiss());
    expect(result.current.visible).toBe(false);
  });
});
