// The state behind the "storage is full" toast: shown on every
// `pv-quota-exceeded` and hidden 8 s after the latest one.

import { useEffect, useState } from "react";
import { quotaExceededEvent } from "../storage/storageFull";

export const quotaToastText =
  "Storage is full. Use File → Close Project to free space, or delete unused projects.";
const quotaToastMs = 8000;

export interface QuotaToast {
  visible: boolean;
  dismiss: () => void;
}

export function useQuotaToast(): QuotaToast {
  const [visible, setVisible] = useState(false);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const show = () => {
      setVisible(true);
      clearTimeout(timer);
      timer = setTimeout(() => setVisible(false), quotaToastMs);
    };
    window.addEventListener(quotaExceededEvent, show);
    return () => {
      window.removeEventListener(quotaExceededEvent, show);
      clearTimeout(timer);
    };
  }, []);
  return { visible, dismiss: () => setVisible(false) };
}
