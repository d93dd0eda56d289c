// Addresses the account pages point the writer to outside the program;
// build settings with the product's own addresses as defaults.
export const SUPPORT_EMAIL = import.meta.env.VITE_SUPPORT_EMAIL || "support@quillarc.app";
export const TERMS_URL = import.meta.env.VITE_TERMS_URL || "https://quillarc.app/terms";
export const PRIVACY_URL = import.meta.env.VITE_PRIVACY_URL || "https://quillarc.app/privacy";
