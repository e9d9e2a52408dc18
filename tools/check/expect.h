// vquote-check --expect and --expect-write: a file of quotes with the totals their author
// expects, played on a catalogue; for checking a year's new prices against last year's quotes.
#pragma once

// argv[0] is "--expect" or "--expect-write", argv[1] FILE, argv[2] DIR (default: the current
// folder). A line of FILE is MAKEFILE;MAKE;MODEL;STYLE;ACTIONS;INVOICE LIST[;ID INVOICE LIST...]
// (ACTIONS as --try takes them, separated by blanks; the fields after the totals are the
// charged entries, recorded by --expect-write). --expect: 0 when every quote comes out as
// expected, 1 when one differs or cannot be played, 2 when FILE or DIR is unusable.
// --expect-write: records today's totals and entries on the lines that have none.
int expectmain(int argc, char** argv);
