/*
 * Turns laid-out pages into the bytes of a PDF in memory. RenderPdf opens a cairo surface whose
 * output Append gathers in a string, sets up one drawing context measured in printer dots, and
 * draws each page's boxes and then its text. The font is measured once, after its options are set,
 * and DrawText scales each run from that figure. Cairo keeps the first error in the context or
 * surface, so the status is read after the drawing and again after the finish.
 */
#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/device/pdf_render.h"

namespace vantor::device {
namespace {

constexpr const char* kFont = "DejaVu Sans Mono";
// The width in dots of a character printed ten to the inch. DrawText takes the glyph height from
// it for each run, whatever the run's own pitch.
constexpr double kPicaAdvance = kDotsPerInch / 10;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Cairo calls this with each piece of output; `closure` is the string RenderPdf passed when it
// made the surface, so that string must outlive the surface.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The width of one character of the font at size 1, unhinted.
double AdvancePerSize(cairo_t* cr) {
  // A large size gives a precise quotient: an advance of 602 at size 1000 is 0.602 at size 1.
  // DrawText replaces this size with its own matrix.
  cairo_set_font_size(cr, 1000);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "0", &extents);
  // DrawText divides by the result, so a font that reports no width gets 0.6 rather than zero.
  return extents.x_advance > 0 ? extents.x_advance / 1000 : 0.6;
}

// Boxes are painted in order, so a later one covers an earlier one, and a white one blanks what
// lies under it.
void DrawBoxes(cairo_t* cr, const std::vector<Box>& boxes) {
  for (const Box& b : boxes) {
    const double shade = b.fill == Box::Fill::kBlack  ? 0
                         : b.fill == Box::Fill::kGrey ? 0.5
                                                      : 1;
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_fill(cr);
  }
}

// Each run at its size, every glyph put on its column so that the grid
// holds whatever the font's own metrics are.
void DrawText(cairo_t* cr, const std::vector<TextRun>& runs, double advance_per_size) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const TextRun& run : runs) {
    // Compressed print is narrower, not smaller: the glyphs keep the
    // height of ten to the inch.
    cairo_matrix_t size;
    // With 0.6 per size, an advance of 18 dots gives a horizontal scale of 30, while the vertical
    // scale stays that of pica.
    cairo_matrix_init_scale(&size, run.advance / advance_per_size,
                            kPicaAdvance / advance_per_size);
    cairo_set_font_matrix(cr, &size);
    std::string utf8;
    for (char32_t c : run.text) utf8 += EncodeUtf8(c);
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), run.x, run.y,
                                         utf8.data(), static_cast<int>(utf8.size()),
                                         &glyphs, &glyph_count, &clusters, &cluster_count,
                                         &flags) != CAIRO_STATUS_SUCCESS) {
      continue;
    }
    for (int i = 0; i < glyph_count; ++i) {
      // Counted from the start of the run, so no rounding builds up: from x 100 with an advance of
      // 18, glyph 3 stands at 154.
      glyphs[i].x = run.x + run.advance * i;
      glyphs[i].y = run.y;
    }
    // The clusters tie the glyphs to their UTF-8 bytes, which lets a reader of the PDF get the
    // text back.
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs,
                           glyph_count, clusters, cluster_count, flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }
}

}  // namespace

bool PdfBuiltIn() { return true; }

Result<std::string> RenderPdf(const PrintedPages& pages, const std::string& created) {
  // Declared before the surface, so it is destroyed after it; cairo may still write here while the
  // surface goes away on an early return.
  std::string pdf;
  const double points = 72 / kDotsPerInch;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(Append, &pdf, pages.paper.width * points,
                                          pages.paper.height * points));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                 created.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VANTOR");
  {
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // From here on user units are printer dots, the unit of the page layout, while the surface
    // itself is measured in points of 1/72 inch.
    cairo_scale(cr.get(), points, points);
    cairo_select_font_face(cr.get(), kFont, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinted metrics would round the advance to whole units and spoil the measure AdvancePerSize
    // takes below.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr.get(), options);
    cairo_font_options_destroy(options);
    const double advance_per_size = AdvancePerSize(cr.get());
    for (const Page& page : pages.pages) {
      DrawBoxes(cr.get(), page.boxes);
      DrawText(cr.get(), page.text, advance_per_size);
      cairo_show_page(cr.get());
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      return Status::IOError(std::string("cannot draw the PDF: ") +
                             cairo_status_to_string(cairo_status(cr.get())));
    }
  }
  // Finishing writes the rest of the document through Append, so `pdf` is complete only after this
  // call. The context has been released by the end of the block above.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return Status::IOError(std::string("cannot write the PDF: ") +
                           cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return pdf;
}

}  // namespace vantor::device
