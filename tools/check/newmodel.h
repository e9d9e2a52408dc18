// vquote-check --new-model: a new model's price file to start from, and its line in a make file.
#pragma once

// argv[0] is "--new-model", then DIR MAKEFILE MAKE MODEL. Writes a commented price file of the
// model's own, with one example of each line kind and relation, and adds the model under MAKE
// in MAKEFILE (the make too, when the file has none); positions of blocks inside the make file
// move with the new line. Nothing is overwritten: 0 when written, 2 when the model is already
// there, a name does not fit or a file cannot be read or written.
int newmodelmain(int argc, char** argv);
