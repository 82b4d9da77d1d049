#include "apps/editions.h"
#include "output/dxb_writer.h"

namespace travex {

const Edition& dxbEdition() {
  static const Edition edition{
      "travex-dxb",
      dxb::extension,
      platform::OpenMode::testReadWrite,
      &dxb::writeDrawing,
      EntryLayout{
          56,
          {30, 52, 72},
          8,
          " Nome File .DXB       = ",
          HelpFormatLines{
              "Programma per la creazione di un file <nome.DXB>",
              "tando il comando DXBIN si inserisce il nome  del",
              "file con estensione  DXB  creato con questo pro-",
          },
      },
      false,
  };
  return edition;
}

}  // namespace travex
