// The customer's copy drawn by pango on a cairo PDF surface.
#include "pdf/copypdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

#include "platform/cp437.h"

namespace {

using Kind = CopyLine::Kind;

constexpr double margin = 42;  // points: seven twelfths of an inch
constexpr double indentstep = 14;
constexpr double amountw = 100;  // the amount column, right-aligned at the margin
constexpr double gap = 12;

// Catalogue texts are code page 437 bytes unless they are UTF-8 already (a dealer's name typed
// in a UTF-8 editor): pango takes UTF-8 only.
std::string utf8(const std::string& s) {
  if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return s;
  std::string out;
  for (unsigned char c : s) {
    const char32_t u = c < 0x20 ? U' ' : cp437unicode(c);
    char buf[8];
    const int n = g_unichar_to_utf8(static_cast<gunichar>(u), buf);
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

struct Font {
  std::unique_ptr<PangoFontDescription, void (*)(PangoFontDescription*)> d;
  explicit Font(const char* name) : d(pango_font_description_from_string(name), pango_font_description_free) {}
};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Lays the copy out page by page; with draw false it only counts the pages.
class Pages {
 public:
  Pages(cairo_t* cr, double w, double h, int total, bool draw)
      : cr_(cr), w_(w), h_(h), total_(total), draw_(draw), layout_(pango_cairo_create_layout(cr)) {}
  ~Pages() { g_object_unref(layout_); }
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;

  int run(const CustomerCopy& c) {
    y_ = margin;
    // Each piece on its own: a dealer's name in code page 437 beside UTF-8 separators.
    head_text_.clear();
    for (const std::string& p : c.pagehead)
      if (!p.empty()) head_text_ += (head_text_.empty() ? "" : "  \u00b7  ") + utf8(p);
    header();
    // One label column for every field, as wide as the widest label on one line.
    labelw_ = 88;
    for (const CopySection& s : c.sections)
      for (const CopyLine& l : s.lines)
        if (l.kind == Kind::field) labelw_ = std::max(labelw_, width(l.label + ":", body_) + 6);
    labelw_ = std::min(labelw_, halfw() / 2);
    if (!c.dealername.empty()) block(c.dealername, big_, 0, true, 4);
    for (const std::string& l : c.dealerlines) block(l, body_, 0, true, 0);
    y_ += 10;
    block("PRICE QUOTATION", head_, 0, true, 8);
    for (size_t k = 0; k < c.sections.size(); ++k) {
      const CopySection& s = c.sections[k];
      if (k + 1 < c.sections.size() && c.sections[k + 1].beside) {
        columns(s, c.sections[++k]);
        continue;
      }
      if (s.title.empty() && k > 0) y_ += 6;
      if (!s.title.empty()) {
        y_ += 6;
        // A title never stands alone at the foot of a page.
        room(height(s.title, head_, textw(0)) + height("X", body_, textw(0)));
        block(s.title, head_, 0, false, 3);
        rule();
      }
      // Runs of fields, and of short text lines (standard equipment), go two to a row.
      for (size_t i = 0; i < s.lines.size();) {
        size_t j = i;
        if (s.lines[i].kind == Kind::field) {
          while (j < s.lines.size() && s.lines[j].kind == Kind::field) ++j;
          fields(s.lines, i, j);
        } else if (s.lines[i].kind == Kind::text && s.lines[i].indent == 0) {
          while (j < s.lines.size() && s.lines[j].kind == Kind::text && s.lines[j].indent == 0 &&
                 height(s.lines[j].label, body_, halfw()) <= height("X", body_, halfw()))
            ++j;
          if (j - i >= 4) {
            texts(s.lines, i, j);
          } else {
            j = i + 1;
            line(s.lines[i]);
          }
        } else {
          line(s.lines[j++]);
        }
        i = j;
      }
    }
    footer();
    return page_;
  }

 private:
  double textw(int indent) const { return w_ - 2 * margin - indent * indentstep; }
  double halfw() const { return (textw(1) - gap) / 2; }

  // t at (x, y_) in width w; its height.
  double cell(const std::string& t, const Font& f, double x, double w) {
    setup(utf8(t), f, w);
    if (draw_) {
      cairo_move_to(cr_, x, y_);
      pango_cairo_show_layout(cr_, layout_);
    }
    int lw = 0, lh = 0;
    pango_layout_get_size(layout_, &lw, &lh);
    return static_cast<double>(lh) / PANGO_SCALE;
  }
  // Fields [i, j), two to a row where both fit their half on one line; a longer one has the row.
  void fields(const std::vector<CopyLine>& ls, size_t i, size_t j) {
    const double half = halfw(), lw = labelw_, one = height("X", body_, half);
    auto fits = [&](const CopyLine& l) { return height(l.value, body_, half - lw) <= one; };
    while (i < j) {
      const size_t n = i + 1 < j && fits(ls[i]) && fits(ls[i + 1]) ? 2 : 1;
      const double w = n == 2 ? half : textw(1);
      double hh = 0;
      for (size_t k = i; k < i + n; ++k)
        hh = std::max({hh, height(ls[k].label + ":", body_, lw), height(ls[k].value, body_, w - lw)});
      room(hh);
      for (size_t k = i; k < i + n; ++k) {
        const double x = margin + indentstep + static_cast<double>(k - i) * (half + gap);
        cell(ls[k].label + ":", body_, x, lw);
        cell(ls[k].value, body_, x + lw, w - lw);
      }
      y_ += hh + 1;
      i += n;
    }
  }
  // Short text lines [i, j) in two columns, down the first, then the second.
  void texts(const std::vector<CopyLine>& ls, size_t i, size_t j) {
    const size_t n = j - i, rows = (n + 1) / 2;
    const double half = halfw();
    for (size_t r = 0; r < rows; ++r) {
      const double hh = height("X", body_, half);
      room(hh);
      cell(ls[i + r].label, body_, margin + indentstep, half);
      if (r + rows < n) cell(ls[i + r + rows].label, body_, margin + indentstep + half + gap, half);
      y_ += hh + 1;
    }
  }

  // Two sections side by side, each in a column of its own, row by row.
  void columns(const CopySection& a, const CopySection& b) {
    const double half = (w_ - 2 * margin - gap) / 2, right = margin + half + gap;
    y_ += 6;
    const double th = std::max(height(a.title, head_, half), height(b.title, head_, half));
    room(th + height("X", body_, half));
    cell(a.title, head_, margin, half);
    cell(b.title, head_, right, half);
    y_ += th + 3;
    rule();
    for (size_t r = 0; r < std::max(a.lines.size(), b.lines.size()); ++r) {
      const CopyLine* l[] = {r < a.lines.size() ? &a.lines[r] : nullptr, r < b.lines.size() ? &b.lines[r] : nullptr};
      double hh = 0;
      for (const CopyLine* x : l)
        if (x) hh = std::max(hh, colline(*x, 0, half, false));
      room(hh);
      for (int k = 0; k < 2; ++k)
        if (l[k]) colline(*l[k], k == 0 ? margin : right, half, true);
      y_ += hh + 1;
    }
  }
  // One line of a column at x, w wide: its label and, right-aligned, its amount; its height.
  // Drawn only when draw is set (and the page is being drawn).
  double colline(const CopyLine& l, double x, double w, bool draw) {
    const double colamount = 72, in = indentstep * (l.indent + 1);
    const double lw = w - in - colamount - 6;
    const Font& f = l.kind == Kind::total ? bold_ : (l.kind == Kind::note ? italic_ : body_);
    std::string amt;
    if (l.kind == Kind::note) amt = l.value;
    if (l.kind == Kind::money || l.kind == Kind::total) amt = fmtmoney(l.cents);
    const std::string label = l.kind == Kind::field ? l.label + ": " + l.value : l.label;
    const double hh = std::max(height(label, f, lw), height(amt, f, colamount));
    if (!draw || !draw_) return hh;
    setup(utf8(label), f, lw);
    cairo_move_to(cr_, x + in, y_);
    pango_cairo_show_layout(cr_, layout_);
    setup(utf8(amt), f, colamount);
    pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
    cairo_move_to(cr_, x + w - colamount, y_);
    pango_cairo_show_layout(cr_, layout_);
    return hh;
  }

  void setup(const std::string& t, const Font& f, double width) {
    pango_layout_set_font_description(layout_, f.d.get());
    pango_layout_set_width(layout_, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout_, t.data(), static_cast<int>(t.size()));
  }
  // The width of t on one line.
  double width(const std::string& t, const Font& f) {
    setup(utf8(t), f, 0);
    pango_layout_set_width(layout_, -1);
    int lw = 0, lh = 0;
    pango_layout_get_size(layout_, &lw, &lh);
    return static_cast<double>(lw) / PANGO_SCALE;
  }
  double height(const std::string& t, const Font& f, double width) {
    setup(utf8(t), f, width);
    int lw = 0, lh = 0;
    pango_layout_get_size(layout_, &lw, &lh);
    return static_cast<double>(lh) / PANGO_SCALE;
  }
  // A new page when h more points do not fit on this one.
  void room(double h) {
    if (y_ + h <= h_ - margin - 14) return;
    footer();
    if (draw_) cairo_show_page(cr_);
    ++page_;
    y_ = margin;
    header();
  }
  // The quote named in the top margin of every page, so that no page stands without it.
  void header() {
    if (head_text_.empty() || !draw_) return;
    setup(head_text_, small_, w_ - 2 * margin);
    cairo_move_to(cr_, margin, margin - 22);
    pango_cairo_show_layout(cr_, layout_);
  }
  void footer() {
    if (total_ < 2 || !draw_) return;
    const std::string t = "Page " + std::to_string(page_) + " of " + std::to_string(total_);
    setup(t, small_, w_ - 2 * margin);
    pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
    cairo_move_to(cr_, margin, h_ - margin);
    pango_cairo_show_layout(cr_, layout_);
  }
  // Text across the page, wrapped; x0 adds to the left margin.
  void block(const std::string& t, const Font& f, int indent, bool centre, double after) {
    const double width = textw(indent);
    const double hh = height(t, f, width);
    room(hh);
    if (draw_) {
      setup(utf8(t), f, width);
      if (centre) pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
      cairo_move_to(cr_, margin + indent * indentstep, y_);
      pango_cairo_show_layout(cr_, layout_);
    }
    y_ += hh + after;
  }
  void rule() {
    if (draw_) {
      cairo_set_line_width(cr_, 0.5);
      cairo_move_to(cr_, margin, y_);
      cairo_line_to(cr_, w_ - margin, y_);
      cairo_stroke(cr_);
    }
    y_ += 3;
  }
  // A label and, right-aligned in the amount column, its amount or word.
  void amount(const std::string& label, const std::string& amt, int indent, const Font& f) {
    const double lw = textw(indent) - amountw - gap;
    const double hh = std::max(height(label, f, lw), height(amt, f, amountw));
    room(hh);
    if (draw_) {
      setup(utf8(label), f, lw);
      cairo_move_to(cr_, margin + indent * indentstep, y_);
      pango_cairo_show_layout(cr_, layout_);
      setup(utf8(amt), f, amountw);
      pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
      cairo_move_to(cr_, w_ - margin - amountw, y_);
      pango_cairo_show_layout(cr_, layout_);
    }
    y_ += hh + 1;
  }
  void line(const CopyLine& l) {
    switch (l.kind) {
      case Kind::text: block(l.label, body_, l.indent + 1, false, 1); break;
      case Kind::field: {
        const double lw = 110;
        const double hh = std::max(height(l.label, body_, lw), height(l.value, body_, textw(l.indent + 1) - lw));
        room(hh);
        if (draw_) {
          setup(utf8(l.label + ":"), body_, lw);
          cairo_move_to(cr_, margin + indentstep, y_);
          pango_cairo_show_layout(cr_, layout_);
          setup(utf8(l.value), body_, textw(l.indent + 1) - lw);
          cairo_move_to(cr_, margin + indentstep + lw, y_);
          pango_cairo_show_layout(cr_, layout_);
        }
        y_ += hh + 1;
        break;
      }
      case Kind::money: amount(l.label, fmtmoney(l.cents), l.indent + 1, body_); break;
      case Kind::note: amount(l.label, l.value, l.indent + 1, italic_); break;
      case Kind::total:
        room(4 + height("X", bold_, amountw));
        if (draw_) {
          cairo_set_line_width(cr_, 0.5);
          cairo_move_to(cr_, w_ - margin - amountw, y_ + 1);
          cairo_line_to(cr_, w_ - margin, y_ + 1);
          cairo_stroke(cr_);
        }
        y_ += 3;
        amount(l.label, fmtmoney(l.cents), l.indent + 1, bold_);
        break;
    }
  }

  cairo_t* cr_;
  double w_, h_;
  int total_;
  bool draw_;
  PangoLayout* layout_;
  double y_ = margin;
  double labelw_ = 88;     // the label column of fields
  std::string head_text_;  // every page's head
  int page_ = 1;
  const Font big_{"Sans Bold 15"}, head_{"Sans Bold 10"}, body_{"Sans 9"}, italic_{"Sans Italic 9"},
      bold_{"Sans Bold 9"}, small_{"Sans 7"};
};

}  // namespace

// The font of a description missing, or "": one without a face that has the digits and letters
// draws empty boxes, a PDF of no text at all.
std::string missingfont(const char* name) {
  const Font f(name);
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* ctx = pango_font_map_create_context(map);
  PangoFont* font = pango_font_map_load_font(map, ctx, f.d.get());
  PangoLayout* layout = pango_layout_new(ctx);
  pango_layout_set_font_description(layout, f.d.get());
  pango_layout_set_text(layout, "Price quotation 0123456789.,-", -1);
  const bool missing = !font || pango_layout_get_unknown_glyphs_count(layout) > 0;
  g_object_unref(layout);
  if (font) g_object_unref(font);
  g_object_unref(ctx);
  return missing ? name : "";
}

std::string copypdf(const CustomerCopy& c, bool a4, std::string& pdf) {
  pdf.clear();
  for (const char* name : {"Sans 9", "Sans Bold 9", "Sans Italic 9"})
    if (const std::string font = missingfont(name); !font.empty())
      return "no font \"" + font + "\" found (a sans-serif font, e.g. fonts-dejavu-core): no PDF";
  const double w = a4 ? 595.28 : 612, h = a4 ? 841.89 : 792;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &pdf, w, h);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Price quotation");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "vquote");
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The pages the copy takes set at scale s (the page then holds w / s by h / s points).
  auto pagesat = [&](double s, bool draw, int total) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    Pages p(cr, w / s, h / s, total, draw);
    const int n = p.run(c);
    cairo_restore(cr);
    return n;
  };
  // A copy a little too long for a page (a deal's payments, say) is set a little smaller to keep
  // to one, never below a size easily read; a longer one carries on on the next page.
  double scale = 1;
  int pages = pagesat(1, false, 0);
  for (double s : {0.9, 0.8, 0.7})
    if (pages > 1 && pagesat(s, false, 0) == 1) {
      scale = s;
      pages = 1;
    }
  pagesat(scale, true, pages);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t st = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) {
    pdf.clear();
    return std::string("the PDF could not be made: ") + cairo_status_to_string(st);
  }
  return "";
}

__attribute__((visibility("default"))) int vq_copypdfabi() { return copypdfabi; }

__attribute__((visibility("default"))) void vq_copypdf(const CustomerCopy* c, int a4, std::string* pdf, std::string* why) { *why = copypdf(*c, a4 != 0, *pdf); }
