/*
 * Describes the DXB edition as one constant record: its writer, its file extension and the columns
 * and texts of its entry screen. Shared code receives this record and so needs no branch on the
 * edition.
 */
#include "apps/editions.h"
#include "output/dxb_writer.h"

namespace travex {

const Edition& dxbEdition() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Designated initializers must keep the members' declaration order.
  static const Edition edition{
      .programName = "travex-dxb",
      .extension = dxb::extension,
      .drawingTestOpen = platform::OpenMode::testReadWrite,
      .writeDrawing = &dxb::writeDrawing,
      .layout =
          EntryLayout{
              .lengthLastColumn = 56,
              .loadFirstColumn = {30, 52, 72},
              .loadWidth = 8,
              .drawingNameLabel = " Nome File .DXB       = ",
              .help =
                  HelpFormatLines{
                      .row8 = "Programma per la creazione di un file <nome.DXB>",
                      .row13 = "tando il comando DXBIN si inserisce il nome  del",
                      .row14 = "file con estensione  DXB  creato con questo pro-",
                  },
          },
      .drawingHoldsTexts = false,
  };
  return edition;
}

}  // namespace travex
