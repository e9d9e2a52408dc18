// Reader of a make file: the makes and their models, and where each model's prices are.
#include "catalogue/makelist.h"

#include <cstring>

#include "catalogue/lines.h"

using namespace vqread;

std::string makefilename(const std::string& filename, const std::string& autoyear) {
  std::string name = filename + autoyear;
  // DOS ends a name at its trailing blanks, so the year's blank is not part of it.
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.size() > 29) name.resize(29);
  return name;
}

// The cut to 17 mirrors the one readmakes makes, so a longer name still finds its make. The
// comparison is exact, case included, and the first of two equal names wins.
int findmake(const MakeTables& mk, const std::string& name) {
  std::string want = name.substr(0, 17);
  for (int i = 0; i < mk.makecnt && i < maxmakes; ++i)
    if (want == mk.makelist[i].make) return i;
  return -1;
}

// Searches just the make's own run of models, modxr up to modxr + modcnt, so two makes can each
// have a model of the same name. The other bounds keep the index inside the table.
int findmodel(const MakeTables& mk, int makexr, const std::string& name) {
  if (makexr < 0 || makexr >= mk.makecnt || makexr >= maxmakes) return -1;
  std::string want = name.substr(0, 19);
  const makeinfo& m = mk.makelist[makexr];
  for (int i = m.modxr; i < m.modxr + m.modcnt && i < mk.modelcnt && i < maxmodels; ++i)
    if (i >= 0 && want == mk.models[i].model) return i;
  return -1;
}

namespace {

// out needs room for s.size() + 1 bytes, which is the caller's duty. The calls below cut first: 17
// into make[18], 19 into model[20], 13 into lstname[16].
void copyname(char* out, const std::string& s) {
  std::memcpy(out, s.data(), s.size());
  out[s.size()] = '\0';
}

}  // namespace

// The first character sorts the lines: a blank begins a model, the marks skipped below begin
// nothing, and whatever else begins a make. Lines that cannot be used are reported and passed
// over.
int readmakes(MakeTables& mk, TextFile& f, ReadCtx& ctx) {
  mk.makecnt = 0;
  mk.modelcnt = 0;
  int cur = -1;  // make the model lines belong to; -2 while the make was not kept
  LineReader rd(f, ctx);
  rd.start(0);
  char buf[100];
  while (rd.next(buf, 80, nullptr)) {
    char c = buf[0];
    if (c == '*' || c == '\n' || c == '\0' || c == '#' || c == '>') continue;
    chopend(buf);
    if (c != ' ') {
      if (mk.makecnt >= maxmakes) {
        report(ctx, "more than %d makes: make line ignored, with its models", maxmakes);
        // Without this state the models that follow would be counted under the make before.
        cur = -2;
        continue;
      }
      const char* semi = std::strchr(buf, ';');
      size_t len = semi ? static_cast<size_t>(semi - buf) : std::strlen(buf);
      makeinfo& m = mk.makelist[mk.makecnt];
      m = makeinfo{};
      copyname(m.make, cutto(ctx, buf, len, 17, "make name"));
      // Models are appended in file order, so the next free slot is where this make's run begins;
      // modcnt grows as its models arrive.
      m.modxr = mk.modelcnt;
      mk.makeline[mk.makecnt] = ctx.line;
      cur = mk.makecnt++;
      continue;
    }
    if (cur == -1) {
      report(ctx, "model line before the first make: ignored");
      continue;
    }
    if (cur == -2) {
      report(ctx, "model of a make that was not kept: ignored");
      continue;
    }
    char* s1 = std::strchr(buf, ';');
    if (!s1) {
      report(ctx, "model line without ';': ignored%s", tabhint(buf));
      continue;
    }
    if (mk.modelcnt >= maxmodels) {
      report(ctx, "more than %d models: model line ignored", maxmodels);
      continue;
    }
    modellist& md = mk.models[mk.modelcnt];
    md = modellist{};
    // buf[0] is the blank that marked the line, so the name starts at buf + 1: " ABC;" has its ';'
    // at 4 and gives 3 characters.
    copyname(md.model, cutto(ctx, buf + 1, static_cast<size_t>(s1 - buf - 1), 19, "model name"));
    const char* p = s1 + 1;
    while (*p == ' ') ++p;
    size_t flen = std::strcspn(p, " ;");
    copyname(md.lstname, cutto(ctx, p, flen, 13, "price file name"));
    char* s2 = std::strchr(s1 + 1, ';');
    if (s2) {
      md.kprice = num32(ctx, s2 + 1, "model price", "*");
      if (std::strchr(s2 + 1, '*')) md.aprox = '*';
      char* s3 = std::strchr(s2 + 1, ';');
      // Without a third ';' pricefp stays 0, which loadmodel takes to mean a file of the model's
      // own.
      if (s3) md.pricefp = num32(ctx, s3 + 1, "price block position");
    }
    if (md.pricefp < 0) report(ctx, "model %s: negative price block position", md.model);
    mk.modelline[mk.modelcnt] = ctx.line;
    ++mk.makelist[cur].modcnt;
    ++mk.modelcnt;
  }
  mk.makexr = 0;
  return mk.makecnt;
}

int makeinit(MakeTables& mk, ReadCtx& ctx) {
  mk.nofile = 0;
  mk.makesfp.close();
  ctx.file = mk.makefile;
  ctx.line = 0;
  if (!mk.makesfp.open(mk.makefile)) {
    const std::string wanted = mk.makefile;
    mk.nofile = 1;
    // A year suffix with a trailing blank would otherwise put the blank before the "b".
    while (!mk.makefile.empty() && mk.makefile.back() == ' ') mk.makefile.pop_back();
    // The name itself is changed, "cars.94 " to "cars.94b", so loadmodel later reports the file
    // that was really read.
    mk.makefile += "b";
    if (!mk.makesfp.open(mk.makefile)) {
      // "M;Cars;cars.94;" asks for cars.94.94: say where the second suffix comes from.
      std::string base = wanted;
      while (!base.empty() && base.back() == ' ') base.pop_back();
      // In "cars.94.94" the last dot is at 7 and the first at 4, so the hint is given; in
      // "cars.94" both are at 4 and it is not.
      const size_t dot = base.rfind('.');
      const bool twice = dot != std::string::npos && dot > 0 && base.find('.') < dot;
      report(ctx, "cannot open the make file (nor %s)%s", mk.makefile.c_str(),
             twice ? (": the year suffix " + base.substr(dot) + " is added to the name of the M line, so write it without one").c_str() : "");
      // The name says which year was asked for: a stepped year is the usual cause.
      ctx.show(("IO error on make file. " + wanted).c_str());
      return 0;
    }
    report(ctx, "make file not found: its alternative %s is read, and the make screen says there are no price data",
           mk.makefile.c_str());
    ctx.file = mk.makefile;
  }
  return readmakes(mk, mk.makesfp, ctx);
}
