// How long a test may wait for anything, from the one setting that every
// test harness of the project reads (QUILLARC_TEST_WAIT_SECONDS, five
// minutes unless set): a busy machine must not fail a test that would pass
// on an idle one, and a wait that never succeeds still ends.
export const patienceMs = Number(process.env.QUILLARC_TEST_WAIT_SECONDS ?? 300) * 1000;
