#include "apps/editions.h"
#include "output/dxf_writer.h"

namespace travex {

const Edition& dxfEdition() {
  static const Edition edition{
      "travex-dxf",
      dxf::extension,
      platform::OpenMode::read,
      &dxf::writeDrawing,
      EntryLayout{
          55,
          {31, 53, 73},
          6,
          " Nome File .DXF       = ",
          HelpFormatLines{
              "Programma per la creazione di un file <nome.DXF>",
              "tando il comando DXFIN si inserisce il nome  del",
              "file con estensione  DXF  creato con questo pro-",
          },
      },
  };
  return edition;
}

}  // namespace travex
