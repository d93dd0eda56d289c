/** The interface's version, shown in the footer and the version notices. */
export const APP_VERSION = "1.7.5";
