// The planner with a long project in the desktop program, driven through
// WebKitWebDriver against the stand-in service: the project is put into the
// page's working copy while the start screen shows, and the view reloaded.
// Measures open to the first painted frame with a scene card, the web
// process's memory, board operations from the input to the next painted
// frame and what they draw again, the frames over 32 ms while the board
// scrolls, typing in a card's title field and in the beat writer, what one
// pause writes after a note edit, and how long a write through the shell
// holds up a command sent behind it and those sent while it is under way.
// Needs the program and the service built (QUILLARC_PROGRAM,
// QUILLARC_SERVICE_BIN pick them):
//   scripts/with-display dbus-run-session -- node bench/board/program.mjs [--slots 2000] [--tracks 20] [--words 1000000] [--runs 5]
//     [--parts open,edits,scroll,typing,writes] (the parts to measure, all by default; the writes follow the typing)
//
// Recorded with the defaults and 3 runs under Xvfb on the shared 8-core
// machine, load average 1 to 6. When every card was drawn and each edit
// wrote whole files: open 11–13 s, 1.9–2.0 GB; add, delete and undo 12–17 s.
// Now (windowed board, journal of changes, history written as steps), two
// sessions of 3 runs:
//   open 1.1–1.8 s; web process 533–719 MiB (it grows with each reload)
//   add 93–109, delete 75–105, undo 97–99, title 46–48 ms (medians; the
//   first add 524–963)
//   5 s sideways: 39–41 frames, all over 32 ms, longest 424–506 ms; down: 37
//   bridge: 396 kB answered in 17–19 ms, 7.9 MB in 186–222 ms (a command
//   behind it 173–199 ms)
// The scrolling frames go to painting the board without a GPU: with the lanes
// hidden the same scroll draws 151 frames.
// Then the first input waited for the painting of the view the scroll had just
// jumped to (that was the slow first add; the script now waits for a quiet
// page), the story wave followed an edit in the render after it, and cards
// without arc links stopped costing a lookup each. Load average 1 to 3:
//   open 1.05–2.2 s (first of 5 the slowest); web process 577–636 MiB
//   add 105, delete 88, undo 76, title 33 ms (medians; the slowest add 149)
//   5 s sideways: 47 frames, all over 32 ms; down: 48
//   bridge: 396 kB answered in 14 ms, 7.9 MB in 147 ms
// What bounds these figures here, measured the same way:
//   - Painting. Xvfb has no GPU, so the web view paints through Mesa's
//     software GL: with every element of the page hidden, a 40 px scroll
//     frame still takes 33–36 ms, so no frame here can be under 32 ms; with
//     hardware acceleration off it takes 178 ms. While the board scrolls,
//     perf puts the web process's time in its Skia GPU painting threads and
//     in llvmpipe; its main thread has about 7% of it.
//   - The edit's own task: 50–90 ms from the click until the page is laid
//     out, of which the store's work (the change, the journal, the history)
//     is 10–20 ms and forced layout 5–8 ms; the rest is the page's rendering.
//   - Memory: the start screen alone holds 303–305 MiB in this web view.
//     Painting on the CPU (WEBKIT_SKIA_ENABLE_CPU_RENDERING=1) gives 387–428
//     MiB with the board open, but slower edits (153/156/182 ms).
// Then the toolbar stopped following every board edit, the beat writer
// redraws only on a change of its format state, a pause no longer writes the
// notes file whole and a long text reaches the shell as a request body. Two
// sessions of 3 runs, load average 3 to 6:
//   open 1.4–2.4 s (goal ≤ 1 s); web process 469–598 MiB proportional,
//   268–272 KiB a slot (goal ≤ 450 MiB)
//   add 94 and 139, delete 105 and 145, undo 112 and 126, title 27 and 47 ms
//   (goal ≤ 50); an add draws 313 components of the lanes again, a delete
//   or an undo 627, the toolbar 2
//   5 s sideways: 44–54 frames, all over 32 ms; down: 62–75
//   typing, key to the next frame: card title field 42 ms, beat writer 172
//   and 390 ms (goal ≤ 1.2 × the card field). perf over the beat writer's
//   typing puts 86% of the web process's time in llvmpipe's threads, 4% in
//   Skia's GPU painting and 8% in its main thread, which runs the page
//   one pause after a note edit: 411 kB in 4 files, of which the journal
//   4.2 kB and the beat's versions 4.0 kB; the rest, 403 kB, is the
//   revision history's steps file, which holds every step since the history
//   file was last written whole (up to 1 MB) and is written whole at each
//   recorded revision (goal ≤ 64 KB)
//   a write and a command sent behind it (medians): 396 kB as a request body
//   answered in 11 ms, the command 4 ms after its send; 7.9 MB as a body 152
//   ms, the command 49 ms after its send (131 ms from the write's start, the
//   page having spent the rest handing the text over), the shell's event
//   loop spending 7 ms of CPU on the write; within the message instead 241
//   ms, the command 150 ms after its send, 107 ms of the loop's CPU
// Then each recorded revision went into a small segment file of its own
// instead of rewriting the steps file: one pause after a note edit writes
// 12.4 kB in 4 files (the beat's versions 4.0 kB, the history's segment
// 4.2 kB, the journal 4.1 kB and its head), load average 13.7, 1 run.
// Then a card whose slot only moved keeps its drawn face (unless it shows its
// index: no scene label, the first slot, arc links, no uid, an open arc
// popup), the lane headers keep their callbacks, the per-slot character and
// location lists and the project's name lists became plain loops, the arc
// upkeep maps uids only when an item asks, the slot arrays move with one map
// lookup a slot and words are counted in one pass over a note's characters.
// Two sessions of 3 runs beside the build before, interleaved, load average
// 10 to 13 (the machine shared with other benchmarks):
//   add 108 and 155 (before: 214 and 166), delete 133 and 139 (191 and 230),
//   undo 101 and 143 (200 and 217), title 43 and 51 (47 and 75) ms; an add
//   draws 99 components of the lanes again (313), a delete or an undo 213
//   (627), of which 40 are the lane rows of its two commits
//   open 3.1 and 3.6 s beside 3.2 and 3.4 s (5 runs each, load average 14 to
//   18: no difference this load can show); web process 400–402 MiB
//   proportional beside 473–491 (one session each, 205 KiB a slot)
// What bounds the edits, measured in the page (performance.now around the
// store's set and React's commit, and timers around the page's own functions
// in a build made for it), an add on the build with the cards' change alone,
// load average 8: the click's task 72 ms, of which the store 11 (moving 37
// arrays of 2,020 slots 7–8, the journal's change 3–6), React's render 45
// until the commit and the layout effects 8; then 42 ms to the painted frame.
// The render is the whole page's: every store change renders the page, whose
// hooks work over every slot (the beat filter's board 5–15, the story wave
// 4–11, the lanes' layouts 2–12, the writer's beat sequence 2–3, the written
// words and pacing 2–5 each). Plain array work is slow in this web view:
// copying 37 such arrays with slice() takes 3.1 ms, filling them through an
// index map 7.8. A title edit, which moves nothing, takes 36–38 ms of task
// and 10 of painting, so 50 ms for an add needs the page to stop rendering
// whole for a board change.
// Open, the same way, load average 15: the notes file (7.9 MB) read through
// the shell's message bridge takes 134–432 ms and its parse 23–33; the
// stored boards' load with it about 700 ms, the project applied 70, the
// first board render about 300; counting the million words took 196–604 ms
// in the page and now takes 25–52.
// Then a long text went to the shell in parts. Where the command behind a
// 7.9 MB write had waited, found with one clock in the page and the shell and
// with perf: not in the shell's handler, which took 3 ms at most, but before
// it. The engine hands a request's body over inside the one message that
// starts the request, on the same channel as the window's script messages;
// the UI process's receiving thread copies it out (28 ms a write at load 20)
// and its main loop decodes it, copying it into fresh memory once more (25
// ms, half of it page faults), before the scheme handler runs: the loop
// stood still 45 ms up to the body call (load 25),
// and the command's script message, sent behind it, waited for both. (A Blob
// body, kept by the engine off that channel, ended the session.) Now the page
// sends a long text as requests of at most 256 Ki units each, one after the
// other, which the shell appends to its text on the reading thread; the
// command runs after the last, and a command sent meanwhile waits for one
// part at most. Side by side with the build before (interleaved, 10 writes
// each, load 12), 7.9 MB: the command behind it 9 ms after its send (before
// 146), commands sent every 4 ms meanwhile waited 3 ms (median; before 49),
// the longest 39 ms (before 361); the write 264 ms (before 363); the page's
// fetch no longer holds its thread while it encodes the whole text (65 ms
// before, now a part at a time: its longest task meanwhile 17 ms); the
// shell's loop spends 36 ms of CPU on the write (before 14), in 31 slices of
// about 1 ms, the engine's work for each request. This benchmark, 3 runs:
//   load 4: 396 kB in parts answered in 13 ms, the command behind it 4 ms
//   after its send; 7.9 MB in 113 ms, the command behind it 3 ms after its
//   send (4 from the write's start; goal ≤ 10 ms), those sent meanwhile
//   1 ms (median), the longest 15 ms, the page's longest task 14 ms, the
//   loop's CPU 27 ms; within the message instead 160 ms, the command 104 ms
//   after its send, 123 ms of the loop's CPU
//   load 12: 7.9 MB in parts 194 ms, the command behind it 8 ms after its
//   send, those sent meanwhile 2 ms (median), the longest 22 ms
// Then the beat writer's window stopped clipping its content to its rounded
// corners (that clip over the window's scrolling areas had the compositor
// draw the whole window through it at every frame, a key's or the caret's)
// and the page under the open writer is hidden. Typing, 3 runs, load
// average 3.9: card title field 42 ms, beat writer 51 ms (1.21 ×); the web
// process's CPU 209 and 226 ms a key. Side by side in one session (rounds of
// 30 keys, interleaved, the web process's CPU ms a key after the slash):
//   load 10-25: card field 88-154/235-278; the writer as it was 409-465/
//   577-651, unclipped 210-217/437-473, and with the page hidden 113-145/
//   246-291
//   load 1-3: card field 51/140, the writer 68/238
// What bounds the rest: every frame is composited whole in software, so a
// caret blink costs what a key does (with the caret in either field the idle
// web process spends 600 CPU ms a second, all in llvmpipe's shaders), and
// the writer's window holds more composited layers than the board around a
// card's field: hiding its side panels takes 60 CPU ms off each key.
// All of the above together, 3 runs on an idle machine (load average 1 to
// 2): open 1,142–2,118 ms (goal ≤ 1 s); web process 488–524 MiB
// proportional, 260 KiB a slot (goal ≤ 450); add 117, delete 84, undo 80,
// title 40 ms (goal ≤ 50); typing: card title field 44, beat writer 54 ms
// (1.23 ×); one pause writes 12.4 kB; behind a 7.9 MB write a command
// answers 5 ms after its send (6 from the write's start), 151 within the
// message.
// Then the open's reads. A long read answered as the body of a response of
// the program's scheme (the text as it is, from the file thread) was built
// and measured beside the message bridge's answer, the 7.9 MB notes file, 7
// reads each, interleaved, load 11: within the message 109 ms (the shell's
// loop 47 ms of CPU a read), as a body 243 ms (61 ms). The engine hands a
// scheme response's body over in pieces of about 10 kB, each a turn of the
// shell's loop and a message to the web process of its own (751 pieces; the
// web process spent 430-570 CPU ms a read on them); reading the body as
// text, as an array buffer or as a stream changed nothing of that. In the
// open (5 pairs interleaved, load 12-17) 3,967 ms within the message beside
// 4,658 as a body, so reads stay within the message.
// Where the open's time went, with marks in the page (load 8-15): the page
// reached the project's load 440-900 ms after the navigation's start; then
// the open-project file, the journal, the slim copy's file and only then the
// board files were read, each after the one before, the notes' read itself
// 300-700 ms at that load; the boards taken over 10-30 ms; the records
// 10-250; the board's first render 70-150, the page's render after it
// 160-320, the frame 80-300. The first open after seeding also records the
// seed's board in the program's own layout (59 changes, 8 MB with every
// note) before its first frame.
// Now the journal, the slim copy's file and the board files are asked for at
// once, right behind the open-project file, each read once. Interleaved in
// one session (a switch in a build made for it), 5 pairs at load 10-12: open
// 2,409 ms before, 1,597 after (medians); 14 pairs at load 9: 1,637 before,
// 1,490 after, but the pairs' median ratio 1.01, within this machine's noise
// at that load. This benchmark, 3 runs, load 12.7-14.2 during the opens:
// open 1,812-2,364 ms; web process 459-479 MiB proportional, 243 KiB a slot;
// at load 7-11 after: add 145, delete 145, undo 108, title 46 ms; typing:
// card title field 48, beat writer 94 ms; one pause writes 12.4 kB; behind a
// 7.9 MB write a command answers 6 ms after its send, 155 within the message.
// Again at load 4.2-4.5 during the opens: 2,459 ms (the first, which also
// records the seed's layout), 1,292 and 1,365 (goal ≤ 1 s); web process
// 421-445 MiB proportional, 224 KiB a slot (goal ≤ 450); at load 3.6 add 78,
// delete 96, undo 82, title 33 ms (typing and the writes ran at load 13-16).
// What bounds the open at these loads: the page's own work on a shared CPU
// (its start before the load, the renders, the frame painted in software),
// not the reads, which now wait for one another no more than the shell's one
// file thread makes them.
// Then the page stopped following the whole state: it follows only what
// decides its layout (start screen, loaded, loading, Chapters), and the board
// body, the wave, the starter beats' pacing warnings, the manuscript, the beat
// writer, the stack popup and the compile dialog each follow their own part,
// so an edit draws none of the page's hooks, toolbar, panels or dialogs (an
// add draws 20 components outside the lanes and the wave instead of 30, and
// 6 instead of 32 outside any region; a title 11 and 6). The lanes, the
// display arrays and the written words are kept while their inputs stay,
// each lane keeps its layout while nothing it reads changed, the wave and the
// pacing warnings read the cards alone, and an insertion or a removal moves
// the slot arrays as a few native copies. Measured in the page (a build
// timing the store's set, the first render of the board and its layout
// effects, and a message task posted before the click), load average 7: an
// add's click task is about 50 ms, of which the click and the store 24 (the
// change 8–10) and React's render and commit 26 (layout effects 5); then the
// web view lays out and paints the frame for about 57 ms (a title 20, an
// undo 80), and the wave's render, kept for after the frame, runs 19 ms
// before the timer that takes the measure. So the edits' figures are bound
// here by the web view's layout and software painting after the commit, not
// by the page's script. Two sessions of 3 runs each, interleaved with the
// build before, load average 6 to 7: add 124 and 76 (before 141 and 107),
// delete 144 and 100 (109 and 113), undo 102 and 87 (136 and 103), title 44
// and 30 (32 and 38) ms, no difference this load can show beside the web
// process's CPU for an edit and the 700 ms after it, lower in every pair:
// add 830 and 710 (990 and 820), delete 1,020 and 910 (1,090 and 960), undo
// 910 and 780 (1,270 and 1,050), title 310 and 230 (340 and 300) ms. This
// benchmark, 3 runs, load average 6 to 8: add 192, delete 129, undo 145,
// title 34 ms (goal ≤ 50).
// Then the beat writer's typing, looked at key by key. The page's own work is
// small: the key's task (key-down, the insert, key-up) takes 3–7 ms and
// React draws nothing (0 commits a key); the rest of the frame is the
// engine's rendering update. Each key repaints the whole paragraph it falls
// in (the fixture's note is one 500-word paragraph, typed at its start, so
// every line after the caret moves), not the counters or the strips. What
// that update costs is the web view's own spell checking, which the beat
// writer keeps switched on beside its own underlines: the fixture's words
// ("word0", "word7", …) are all unknown to the system's dictionaries (the
// program's checker takes the letters only and accepts "word"), so the engine
// holds a mark on every word of the paragraph and keeps them up at each key.
// Side by side in one session (rounds of 30 keys, interleaved, 5 rounds, load
// average 5.6 to 7.4; key to the next frame, median with the range, then the
// web process's CPU and its main thread's, ms a key):
//   card title field 68 (57–85), 186, 20
//   beat writer 74 (64–99), 250, 53
//   beat writer, its editor's spellcheck attribute off 27 (26–31), 131, 11
//   beat writer with its side panels hidden 91 (70–97), 194, 56
// With the same note as correctly spelled prose (500 English words, one
// paragraph, the engine's checking on), load average 3.6: the writer 24–26
// ms against the card field's 47–48 (about 0.5 ×), 13 ms of main thread a
// key. So this benchmark's writer figure is bound by the fixture's text under
// the engine's checking, not by the writer: 3 runs, load average 1.8: card title
// field 41, beat writer 57 ms (1.39 ×); the web process's CPU 190 and 230 ms
// a key. The benchmark now also types into the writer after replacing its
// note with one paragraph of spelled prose (25 times one sentence).
// All of the above together, 3 runs, load average 2.1 to 2.9: open 1,110–
// 1,447 ms (goal ≤ 1 s); web process 507–591 MiB proportional, 260 KiB a
// slot (goal ≤ 450); add 89, delete 84, undo 93, title 28 ms (goal ≤ 50);
// an add draws 99 lane components again, 20 others, 2 of the toolbar;
// typing: card title field 36, beat writer 56 on the seed's made-up words
// (1.56 ×), 25 on spelled prose (0.69 ×); one pause writes 8.4 kB; behind a
// 7.9 MB write a command answers 3 ms after its send, 88 within the message.
// Then what the web process holds with the board open, measured three ways:
// a Chromium heap snapshot of the board fixture page (the page's own script
// holds the notes once, in the store; the board's other copies share its
// strings), the engine's own collector log (JSC_logGC=1) in the program,
// and the process's smaps by mapping, the anonymous and heap mappings
// apart from the shared libraries, whose proportional share moves with how
// many other programs on the machine map them (20–40 MiB between runs here).
// The page's script heap after a full collection is 27–36 MiB (53–66 before
// it); the start screen's own mappings 180–220 MiB of its 303; the rest of
// the board's is the engine's: layout, layers and the tiles painted through
// Mesa's software GL (the earlier CPU painting figure), and what each reload
// leaves behind (the first open holds 40–60 MiB less than those after it,
// while the script heap does not grow; glibc's arena and mmap settings
// changed nothing measurable). Two copies of the notes were held besides
// the store's: the sense-count worker kept every row's prose (and its
// memo of them) in a heap of its own for as long as the page lived, and
// the revision history read back 1.5 s after the open parsed its first
// snapshot's notes into strings of their own. Now the page keeps the
// sensory counts and sends the worker only the changed rows' texts, a part
// of at most 256 Ki characters at a time, each once the one before is
// answered, and ends the worker once every answer is in; the history's
// notes take the board's own strings where they are equal. Side by side
// with the build before, 4 sessions of 3 opens each,
// interleaved, load average 1 to 7: the anonymous and heap mappings
// 1 s after the first frame 400 MiB (median; before 437), 10 s after it
// 357 (before 393); this benchmark's figure, load average 1.1 to 3.7:
// 498 and 480 MiB proportional (before 567 and 551), 246–255 KiB a slot
// (goal ≤ 450). What bounds the rest here: the start screen's 303 MiB, the
// engine's software painting, and what a reload leaves in the process:
// the first of each three opens holds 475–491 MiB.
// Then the edit's own script work was cut where a profile of the same add on
// the Chromium page (the board fixture, CDP sampling) put it: the cards'
// per-slot character and location lists are worked out for the cards drawn,
// not for every slot at each board change; the board's arc lists are not
// gathered while the project has none; the journal's scans for an insertion
// pass equal cells without a call; the story wave keeps each other track's
// curves while its points stay, so an edit in one track draws that track's
// alone. There, after these, an add's click and store took 9 ms and React's
// render and commit 23 (load 11). In this program, side by side with the build before
// (interleaved sessions of 6 runs), load average 2.6 to 7.3: add 112 (before
// 89), delete 124 (97), undo 78 (112), title 41 (32) ms; load 8 to 26: add
// 95 and 87 (412 and 99), delete 93 and 118 (497 and 84), undo 100 and 124
// (508 and 85), title 28 and 28 (135 and 30): no difference this machine can
// show; an add's run-to-run range is 67–152 ms on either build. On an idle
// machine after (load average 0.4 to 2.5, two pairs of sessions of 6 runs,
// interleaved, medians of the 12 runs each): add 78 (before 82), delete 90
// (96), undo 71 (91), title 27 (27) ms (goal ≤ 50). Timed in the
// page (a click's task until after React's commit, which the lanes' scroll
// anchor lays out, then a frame callback, then the timer after the frame):
// the task 34–60 ms for an add, delete or undo (10–18 for a title), the frame
// callback 3–13 ms after it, and the web view's rendering update from there
// to the timer 25–125 ms (a title 5–10), with no change to the wave before
// the timer. A scroll frame with every element hidden costs 33–36 ms here, so
// the edits stay bound by the engine's rendering and software painting of the
// lanes under Xvfb (Mesa llvmpipe) as much as by the page's script. Layout
// containment on the lane rows (contain: layout style, put in for the
// session) changed nothing measurable (add 70–128 beside 83–188 ms).
// Then the open. The page starts reading the reopened project as it first
// renders; the reads went out from the mount's effect after that render,
// 200–250 ms at load 3 to 7. Reloads alternated in one session (a switch in
// a build made for it), load 3 to 6: the open earlier in 6 of 7 pairs (960
// beside 1,338 ms, 1,155 beside 1,229, 1,754 beside 2,515). Fetching and
// compiling the planner's chunk at boot instead was tried and dropped: it
// held back the first render and the user's request, and the page mounted
// later (10 reloads alternated, load 7 to 8). Where an open's time goes now,
// marks in the page, load 2 to 3, a reload of 851 ms: the main script runs
// at 123 ms, the planner's chunk at 225 (the user's state asked for between),
// the open-project file is in at 261, the board files at 658, the board is
// applied at 725 and rendered at 830. The board files' 400 ms is the notes
// file's read (7.9 MB; alone through the bridge 108–258 ms at load 2), which
// the journal's answer comes in behind on the shell's one file thread, then
// its digest 12 ms and its parse 37. So the open stays bound by the page's
// start (the main script, the sign-in state, the planner's chunk), the long
// read and the first render, each a few hundred milliseconds here.
// All of the above together, 3 runs, load average 0.9 to 1.3: open 1,144–
// 1,711 ms (the first open after seeding records the seed's layout; goal ≤
// 1 s); web process 481–562 MiB proportional, 281 KiB a slot (goal ≤ 450;
// 495–550 in the session before the edits' merge, load 0.6: the figure moves
// 50 MiB between sessions); add 77, delete 109, undo 80, title 31 ms (goal ≤
// 50); typing: card title field 48, beat writer 89 on the seed's made-up
// words, 24 on spelled prose (0.5 ×); one pause writes 8.4 kB; behind a 7.9
// MB write a command answers 4 ms after its send, 101 within the message.
// Then the lanes kept their drawing across an edit that leaves their own
// cells and values as they were, and the board stopped skipping the drawing
// of its cards off screen. A lane whose slots an insertion or a removal moved
// is still drawn again, as its cards' slot numbers change (their faces are
// kept); so an add at the end of the first lane, as here, redraws as much as
// before, while a title edit draws the lanes' components 29 times instead of
// 70 (in the Chromium page, whose build keeps the names: the lane rows 1
// instead of 40). The scrolls had shown cards undrawn for as long as the
// engine took to find them on screen: the cards' content-visibility, which
// the engine works out after a frame is painted (a card on screen stayed
// blank until the next rendering update), and the rows filled from an
// intersection observer's answer, which also comes after the paint. Now a
// scroll event draws, before its frame, the rows and slots it brings on
// screen undrawn, and those within the margin after it. Sessions of 3 runs
// (--parts open,edits,scroll) beside the build before, interleaved, at load
// averages this machine shared with other work could not keep low:
//   load 15-22, before: open 4.4-8.9 s, web process 409 MiB proportional,
//   2,506 elements; add 239, delete 286, undo 442, title 175 ms; lane
//   components drawn again: add 121, delete 213, undo 211, title 70;
//   5 s sideways 26 frames (longest 385 ms), down 16 (606)
//   load 29-40, before: open 6.7-8.1 s, 381 MiB; add 513, delete 653, undo
//   483, title 668 ms; lane components: add 99, delete 236, undo 211, title
//   70; sideways 23 frames (459), down 14 (675)
//   load 15-22, with rows filled 800 px ahead and every scroll's drawing
//   before its frame: open 3.1-3.5 s, 552 MiB, 3,040 elements; add 124,
//   delete 151, undo 214, title 213 ms; lane components: add 148, delete
//   261, undo 260, title 29; sideways 18 frames (2,106), down 10 (1,734):
//   drawing more and drawing it inside the scroll's frames cost memory and
//   frames, so rows are filled 400 px ahead as before and only what a scroll
//   brings on screen undrawn is drawn before its frame
//   load 25-41, now: open 14.6-18.9 s (load 31-41), 411 MiB, 2,506
//   elements; add 467, delete 923, undo 674, title 328 ms; lane components:
//   add 117, delete 230, undo 229, title 29; sideways 30 frames (907), down
//   15 (1,130)
//   load 18-25, before, run after it: open 3.1-5.1 s, 404 MiB, 2,506
//   elements; add 173, delete 262, undo 247, title 145 ms; lane components:
//   add 99, delete 213, undo 233, title 70; sideways 21 frames (505), down
//   13 (785)
// So the kept lanes cut a title edit's lane drawing by more than half, while
// an edit that moves the slots of the lanes after it still draws them, now
// with one keeper more a lane (add 117 beside 99-121). At these loads the times say nothing of the goals (≤ 50 ms an edit, ≤ 1 s
// the open): they move by several times between runs of the same build.
// Then a lane that an insertion or a removal before it only moved along the
// board kept its drawing: its cells are compared by their place in the lane
// and its cards numbered from the lane's first slot, which a kept lane's
// cards follow on their own; an empty slot is keyed by the card before it;
// an edit keeps the board values, the collapsed tracks and the stack arrays
// it leaves as they were. Beside the build before, one session of 3 runs
// each (--parts open,edits), one after the other:
//   before, load average 4.4: add 76, delete 211, undo 213, title 36 ms;
//   lane components drawn again: add 129, delete 230, undo 229, title 35
//   after, load average 5.6: add 58, delete 243, undo 221, title 38 ms;
//   lane components: add 74, delete 205, undo 204, title 31; open 1,075–
//   2,035 ms, web process 497–553 MiB proportional (load 6.5 to 7)
//   (a session of the same build an hour before, load 14.8: add 136, delete
//   463, undo 328, title 33 ms, the same counts)
// Per lane, in the Chromium page (an add, delete and undo at the first lane's
// end): the lanes after the edit draw none of their own components, and
// what they still draw is their cards, each of which has a new slot number
// (41 components for each of the two lanes below near the window); the lane
// edited draws 4 of its own and 24–58 of its cards'. So the delete and the
// undo stay above the goal (≤ 50 ms) here, bound by the cards drawn again
// with their new numbers and by the engine's layout and painting after the
// commit, which these counts do not change.
// Then the open again, with its steps as marks on the page's timeline
// (printed beside each open). The build before the change below, 3 opens:
// load average 17 to 18, 997–1,799 ms, web process 481, 553 and 600 MiB
// proportional (it grows with each reload); load 44 to 46, 976–2,854 ms. The
// marks of an open at load 45: the mount asks for the reads at 177 ms, the
// open-project file is in at 192, the boards at 305, the records at 316, the
// project applied and the board's first render committed at 604 (the first
// card is in the page then), its frame painted at 976. Split further at load
// 95 to 120: the project's state made and set 35–70 ms, React's render and
// commit of the board 130–190 ms, then 370–1,500 ms to the painted frame.
// perf over an open at load 75 puts the web process's CPU 45% in llvmpipe's
// threads, 15% in Skia's painting workers, 18% in the script compiler's
// threads and 17% on its main thread, which spent 44% of its samples waiting
// to be scheduled. The same page in Chromium (load 35) paints its frame
// 80–150 ms after the commit; its own script there (a CDP profile): React's
// render and commit about 290 ms, 114 of it in layout effects, where the
// lanes' windowing reads each row's box and height and so forces two layouts
// of the page (43 and 47 ms); every other component under 20 ms.
// Now a reload of the planner asks for the project's files as its document
// starts, before the user's state and the planner's script are in, and the
// mount takes those reads (each file is read once). Reloads alternated in one
// session (a switch in a build made for it), two rounds of 8 and 9 pairs at
// load 92 to 99, medians before → after: the records in at 535 → 319 and
// 629 → 308 ms, the board's first render committed at 884 → 673 and 1,073 →
// 964, the frame 1,313 → 1,488 and 1,920 → 1,785 (at that load the frame
// after the commit swings by a second from one open to the next). This
// benchmark after, 3 opens at load 85.5: open 1,096–2,282 ms (goal ≤ 1 s),
// the records in at 247–368 ms, the first card in the page at 609–763; web
// process 466–597 MiB proportional, 483 the median (goal ≤ 450): 358 of the
// 447 MiB of a first open's web process are anonymous mappings (the script
// heap, layout, and the tiles painted through Mesa), 49 libraries, 34 the
// malloc heap. What bounds the open here: the engine's layout and software
// painting of the first frame after the commit, on a machine whose load did
// not fall below 80 in this session, and the board's first render with the
// lanes' forced layouts.
// The web process's memory 1 s after the frame still holds the open's
// garbage (the read texts, the parse, the sensory counting): in one session,
// 541 MiB proportional 1 s after the frame, 493 after 2 s, 452 after 4 and 8.
// So each open now also takes it 8 s after the frame; 3 opens at load 86 to
// 90: 504–546 MiB after 1 s, 428, 456 and 477 after 8 s (goal ≤ 450; the
// first open of the session is within it, each reload leaves 20–30 MiB more).
// Then a card that its lane's move only carried along the board stopped
// drawing: it hears of the move through its place (its lane's first slot and
// its position in the lane), takes its new slot number on its element and in
// its callbacks, and draws its face again only when the face shows the
// number (no scene label, the first slot, arc links, no uid, an open arc
// popup); and a card whose scene label alone changed (a card before it in its
// track added or removed) draws its number, not its face. The edits now also
// give the page's own work for the input (from it to the end of React's
// commit and effects, before the web view lays out and paints). Sessions of
// the build before and after run side by side (one machine shared with a full
// suite and other helpers' builds; load average 73 to 90, where the frames
// say little and the page's work and the counts say what changed):
//   before, 5 runs, load 73: add 82, delete 350, undo 338, title 24 ms to
//   the frame; page work add 32, delete 47, undo 39, title 15 ms (medians);
//   lane components drawn again: add 44, delete 209, undo 208, title 31
//   after, 5 runs, load 74: add 57, delete 226, undo 248, title 27 ms to the
//   frame; page work add 25, delete 25, undo 35, title 9 ms; lane
//   components: add 10, delete 72, undo 71, title 32
//   (a pair of 3 runs each before the label change, load 89-90: page work
//   before add 38, delete 74, undo 36, title 11; after 73, 64, 45, 14 ms, at
//   that load within the noise; lane components before 74/205/204/31, after
//   39/131/130/31)
// What an edit still draws in the lanes is the lane it changed: its row, the
// new card or the cards whose place in the track changed (their numbers),
// and the cards the window's span brings in; the lanes after it draw
// nothing. The frame after the page's work stays bound here by the web
// view's layout and software painting of the lanes under Xvfb (a scroll
// frame with every element hidden costs 33-36 ms at low load), so the ≤ 50 ms
// goal is held by the page's own work (25-35 ms at load 74), not the frame.
// Typing into a card's title field on this board, with either tab of the
// palette shown, side by side, load average 70 (key to the next frame; the
// page's own work for the key, median and longest; components a key):
//   before: In Track shown 69 ms, page 9 (20), 7 components; Favourites
//   shown 73 ms, page 11 (47), 5
//   after: In Track shown 70 ms, page 7 (33), 7; Favourites shown 57 ms,
//   page 7 (24), 7
// A key's own work is within a frame's budget (16 ms) with either tab; the
// frame after it is the web view's software compositing, as above.
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { parseArgs } from "node:util";
import { longBoardSeed } from "../../tests/browser/fixtures/board/seed.mjs";
import { interfaceModule } from "../../tests/e2e/interfaceModule.mjs";
import { cpuMs, load, memoryMiB } from "../shell/processes.mjs";
import {
  bridgeWriteScript,
  elementCountScript,
  invokeModuleScript,
  median,
  operationScript,
  quietScript,
  renderCountsScript,
  scrollBoardScript,
  scrollScript,
  storedTextScript,
  typingScript,
  watchRendersScript,
  watchStorageScript,
} from "./measure.mjs";
import { firstBoardFrameScript, startSeededPlanner } from "./session.mjs";

const { values } = parseArgs({
  options: {
    slots: { type: "string", default: "2000" },
    tracks: { type: "string", default: "20" },
    words: { type: "string", default: "1000000" },
    runs: { type: "string", default: "5" },
    parts: { type: "string", default: "open,edits,scroll,typing,writes" },
  },
});
const parts = new Set(values.parts.split(","));
const slots = Number(values.slots);
const tracks = Number(values.tracks);
const runs = Number(values.runs);
const seed = longBoardSeed({ slots, tracks, words: Number(values.words) });
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const row = (list) => ({ median: Math.round(median(list)), max: Math.round(Math.max(...list)) });

const session = await startSeededPlanner(seed);
const { app, driver, run } = session;
/** Runs `act` and answers its result with the web process's CPU ms meanwhile. */
async function withWebCpu(act) {
  const web = session.webProcess();
  const before = cpuMs(web);
  const result = await act();
  return { result, webCpuMs: cpuMs(web) - before };
}

try {
  const opens = [];
  const steps = [];
  for (let i = 0; i < (parts.has("open") ? runs : 0); i++) {
    await driver.navigate().refresh();
    const frame = await run(firstBoardFrameScript);
    await pause(1000);
    const early = memoryMiB(session.webProcesses());
    // The read texts, the parse and the sensory counting leave garbage that the engine gives back within seconds.
    await pause(7000);
    const settledPssMiB = memoryMiB(session.webProcesses()).pssMiB;
    opens.push({ openMs: Math.round(frame.ms), paintedBeforeCheck: frame.late, ...early, settledPssMiB, elements: await run(elementCountScript), load: load() });
    steps.push({ ...frame.steps, card: frame.foundMs, frame: Math.round(frame.ms) });
  }
  if (opens.length > 0) {
    console.log("open (ms from navigation start to the first painted frame with a card; the web process's memory after 1 s, and its proportional memory after 8 s)");
    console.table(opens);
    console.log("where each open's time went (ms from the navigation's start: the planner's mount asked for the reads, the open-project file in, the boards read, the records read, the project applied and the board's first render committed, the first card in the page, its painted frame)");
    console.table(steps);
    const pss = median(opens.map((o) => o.pssMiB));
    console.log(`web process ${pss} MiB proportional after 1 s, ${median(opens.map((o) => o.settledPssMiB))} after 8 s: ${Math.round((pss * 1024) / slots)} KiB a slot (goal ≤ 450 MiB); load average ${load()}`);
  }

  // Without the opens, the seeded project is shown once before anything is measured on it.
  if (opens.length === 0) {
    await driver.navigate().refresh();
    await run(firstBoardFrameScript);
  }
  const perTrack = Math.ceil(slots / tracks);
  const operations = { add: [], delete: [], undo: [], title: [] };
  const pageWork = { add: [], delete: [], undo: [], title: [] };
  const cpu = { add: [], delete: [], undo: [], title: [] };
  for (let i = 0; i < (parts.has("edits") ? runs : 0); i++) {
    await run(scrollBoardScript(perTrack * 208 - 900));
    // The view the scroll jumped to is painted before the first input, which would wait for it.
    await run(quietScript);
    for (const name of Object.keys(operations)) {
      const { result, webCpuMs } = await withWebCpu(async () => {
        const ms = await run(operationScript(name));
        await pause(700);
        return ms;
      });
      operations[name].push(result.frameMs);
      pageWork[name].push(result.pageMs);
      cpu[name].push(webCpuMs);
    }
  }
  if (parts.has("edits")) {
    console.log(`operations (ms from the input to the next painted frame; the page's own work for it, from the input to the end of React's commit, median and longest; the web process's CPU ms for the edit and the 700 ms after it), load average ${load()}`);
    console.table(
      Object.fromEntries(
        Object.entries(operations).map(([name, times]) => [
          name,
          { ...row(times), pageMedian: Math.round(median(pageWork[name])), pageMax: Math.round(Math.max(...pageWork[name])), webCpuMs: Math.round(median(cpu[name])) },
        ]),
      ),
    );

    // What an edit draws again: components React renders, by the page region they stand in.
    await run(watchRendersScript);
    const renders = {};
    for (const name of Object.keys(operations)) {
      await run(renderCountsScript);
      await run(operationScript(name));
      await pause(1000);
      renders[name] = await run(renderCountsScript);
    }
    console.log("components drawn again by one edit and the second after it (commits; components by region)");
    console.table(renders);
  }

  if (parts.has("scroll")) {
    await run(scrollBoardScript(0, 0));
    await run(quietScript);
    const scrolls = { lanes: await run(scrollScript("x", 5000, 40)), page: await run(scrollScript("y", 5000, 30)) };
    console.log(`5 s of scrolling (lanes: 40 px a frame sideways; page: 30 px a frame down), load average ${load()}`);
    console.table(scrolls);
  }

  if (parts.has("typing")) {
    // Typing: a card's title field, then the beat writer on the same card, 30 keys each; then the
    // writer again with its note as one paragraph of spelled prose, since the seed's made-up words
    // ("word0", "word7") keep the web view's own spell checking marking every word of the paragraph.
    const keys = "the tide turned at the harbour".split("");
    const card = "[data-lane] [data-slot]";
    const prose = Array.from({ length: 25 }, () => "The boat came in late and the whole harbour watched her lights from the wall.").join(" ");
    const typing = {};
    await run(watchRendersScript);
    const paletteTab = (name) => `[...document.querySelectorAll('[role="tab"]')].find((tab) => tab.textContent.startsWith(${JSON.stringify(name)})).click()`;
    for (const [label, selector, open] of [
      ["card title field, In Track shown", `${card} [aria-label="Title"]`, paletteTab("In Track")],
      ["card title field, Favourites shown", `${card} [aria-label="Title"]`, paletteTab("Favourites")],
      ["beat writer", "[data-beat-editor]", `document.querySelector('${card} [title="Open Beat Writer"]').click()`],
      ["beat writer, spelled prose", "[data-beat-editor]", `const editor = document.querySelector('[data-beat-editor]'); editor.focus(); document.execCommand('selectAll'); document.execCommand('insertText', false, ${JSON.stringify(prose)}); const range = document.createRange(); range.setStart(editor.firstChild ?? editor, 0); getSelection().removeAllRanges(); getSelection().addRange(range);`],
    ]) {
      if (open) await run(open);
      if (selector === "[data-beat-editor]") {
        await run("return new Promise((ok) => { const wait = () => document.querySelector('[data-beat-editor]') ? ok() : setTimeout(wait, 50); wait(); })");
      }
      await run(quietScript);
      await run(renderCountsScript);
      const { result: typed, webCpuMs } = await withWebCpu(() => run(typingScript(selector, keys)));
      const { frames, pages } = typed;
      const drawn = await run(renderCountsScript);
      const components = Object.entries(drawn).filter(([k]) => k !== "commits").reduce((sum, [, n]) => sum + n, 0);
      typing[label] = {
        ...row(frames),
        over32: frames.filter((f) => f > 32).length,
        pageMedian: median(pages),
        pageMax: Math.max(...pages),
        keys: frames.length,
        webCpuMsPerKey: Math.round(webCpuMs / frames.length),
        commitsPerKey: drawn.commits / frames.length,
        componentsPerKey: Math.round(components / frames.length),
      };
    }
    console.log(`typing (ms from a key to the next painted frame; the page's own work for the key, median and longest), load average ${load()}; goal: the beat writer within 1.2 × the card field, a key's page work within a frame (16 ms)`);
    console.table(typing);
  }

  if (parts.has("writes")) {
    // What one pause writes after a note edit: the beat writer above, closed, hands its note to the card.
    await run(watchStorageScript);
    await run(storedTextScript);
    const since = Date.now();
    await run("document.querySelector('[data-beat-editor]').dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))");
    await pause(6000);
    const files = readdirSync(app.dataDir)
      .map((name) => ({ name, stat: statSync(join(app.dataDir, name)) }))
      .filter(({ stat }) => stat.isFile() && stat.mtimeMs >= since - 1000);
    const stored = await run(storedTextScript);
    console.log(`one note edit and the pause after it (6 s), load average ${load()}; goal ≤ 64 KB`);
    console.table({
      "files written": { count: files.length, bytes: files.reduce((sum, f) => sum + f.stat.size, 0), names: files.map((f) => `${f.name.replace(/-[a-z0-9]+-\d+\.json$/, "-…")} ${f.stat.size}`).join(", ") },
      "local storage": { count: Object.keys(stored.keys).length, bytes: stored.bytes, names: Object.keys(stored.keys).join(" ") },
    });

    await run(invokeModuleScript(await interfaceModule("platform/native/invoke.ts", "quillarcInvoke")));
    const writes = {};
    const ui = session.uiProcess();
    for (const transport of ["message", "body"]) {
      for (const [label, size] of [["396 kB", 396_000], ["7.9 MB", 7_900_000]]) {
        const path = join(app.dataDir, "bench-write.txt");
        const before = cpuMs(ui, ui);
        for (let i = 0; i < runs; i++) await run(bridgeWriteScript(path, size, transport, false));
        const shellLoopCpuMsPerWrite = Math.round((cpuMs(ui, ui) - before) / runs);
        const times = [];
        for (let i = 0; i < runs; i++) times.push(await run(bridgeWriteScript(path, size, transport)));
        writes[`${label}, ${transport}`] = {
          writeMs: median(times.map((t) => t.writeMs)),
          otherCommandMs: median(times.map((t) => t.otherCommandMs)),
          otherCommandFromItsSendMs: median(times.map((t) => t.otherCommandFromItsSendMs)),
          longestWaitMeanwhileMs: Math.max(...times.map((t) => t.longestWaitMeanwhileMs)),
          medianWaitMeanwhileMs: median(times.map((t) => t.medianWaitMeanwhileMs)),
          longestPageTaskMs: Math.max(...times.map((t) => t.longestPageTaskMs)),
          shellLoopCpuMsPerWrite,
          load: load(),
        };
      }
    }
    console.log("one write through the shell (ms from the write's start until its answer, and until the answer of a command sent right behind it, also counted from that command's own send, which the page makes once it has handed the write's first request over; the longest and the median wait of the commands sent every 4 ms meanwhile and the page's longest task then; the shell's event-loop thread CPU per write, over as many writes with no commands meanwhile); goal ≤ 10 ms behind it");
    console.table(writes);
  }
} finally {
  await session.stop();
}
