// The make and model tables of one make file, kept for the whole run and refilled per make file.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/diag.h"
#include "platform/textfile.h"

inline constexpr int maxmakes = 23;    // makes of one make file (Config::maxmakes: make files)
inline constexpr int maxmodels = 100;  // models of all its makes together

struct makeinfo {
  char make[18] = {};  // name shown in the make column, at most 17 characters
  int16_t modxr = 0;   // index in models of its first model
  int16_t modcnt = 0;  // its models follow each other in models
};

struct modellist {
  int32_t pricefp = 0;    // byte position of the price block in the make file; 0: own file
  char model[20] = {};    // name shown in the model column, at most 19 characters
  char lstname[16] = {};  // price file name without folder, at most 13 characters
  int32_t kprice = 0;     // price in thousands shown beside it; wide so it never wraps
  char aprox = ' ';       // "*" when the model's prices are estimates
};

struct MakeTables {
  std::string makefile;           // name to read; makeinit appends "b" when it reads the alternative
  makeinfo makelist[maxmakes];    // makes in file order
  modellist models[maxmodels];    // models, each make's together
  int makeline[maxmakes] = {};    // line of each make and of each model in the make file,
  int modelline[maxmodels] = {};  // for reports
  int16_t makecnt = 0;            // makes in makelist
  int16_t modelcnt = 0;           // models of all makes together
  int16_t makexr = 0;             // the make chosen
  int16_t nofile = 0;             // 1 while the alternative name was read
  TextFile makesfp;               // left open for the price blocks inside it; the session closes it
};

// The make file's name: the configured name followed by the year suffix, cut to 29 characters.
std::string makefilename(const std::string& filename, const std::string& autoyear);

// Index in makelist of the make named name (as the make file writes it, cut to 17), or -1.
int findmake(const MakeTables& mk, const std::string& name);
// Index in models of model name of make makexr, or -1.
int findmodel(const MakeTables& mk, int makexr, const std::string& name);

// Reads mk.makefile (or its "b" alternative) into mk and leaves it open in mk.makesfp.
// Returns the number of makes, 0 when neither name opens ("IO error on make file." on ctx.con).
int makeinit(MakeTables& mk, ReadCtx& ctx);
// The reading part of makeinit, from a file already open (tests, fuzzing).
int readmakes(MakeTables& mk, TextFile& f, ReadCtx& ctx);
