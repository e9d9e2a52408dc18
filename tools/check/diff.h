// vquote-check --diff: what changed between two catalogues, model by model.
#pragma once

// argv[0] is "--diff", argv[1] OLD_DIR, argv[2] NEW_DIR. Models are matched by make and model
// name. Prints, per model that changed, a summary line and then the styles and options added
// and removed, the prices that moved, the relations and price changes that appeared or went
// and the texts that changed; then one line for the whole. 0 when nothing changed, 1 when
// something did, 2 when a folder or its configuration is unusable.
int diffmain(int argc, char** argv);
