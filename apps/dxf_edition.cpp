/*
 * Describes the DXF edition as one constant record, built on the first call and returned by
 * reference afterwards. Its existing drawing is tested by opening for reading, and
 * drawingHoldsTexts is not set here, so the default of Edition holds.
 */
#include "apps/editions.h"
#include "output/dxf_writer.h"

namespace travex {

const Edition& dxfEdition() {
  static const Edition edition{
      .programName = "travex-dxf",
      .extension = dxf::extension,
      .drawingTestOpen = platform::OpenMode::read,
      .writeDrawing = &dxf::writeDrawing,
      .layout =
          EntryLayout{
              .lengthLastColumn = 55,
              .loadFirstColumn = {31, 53, 73},
              .loadWidth = 6,
              .drawingNameLabel = " Nome File .DXF       = ",
              .help =
                  HelpFormatLines{
                      .row8 = "Programma per la creazione di un file <nome.DXF>",
                      .row13 = "tando il comando DXFIN si inserisce il nome  del",
                      .row14 = "file con estensione  DXF  creato con questo pro-",
                  },
          },
  };
  return edition;
}

}  // namespace travex
