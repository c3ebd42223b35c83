// The build without cairo: no PDF output, and a clear word about it.
#include "platform/device/pdf_render.h"

namespace vantor::device {

bool PdfBuiltIn() { return false; }

Result<std::string> RenderPdf(const PrintedPages&, const std::string&) {
  return Status::NotSupported(kNoPdfOutput);
}

}  // namespace vantor::device
