// Names that Windows would open as a device.
#include "platform/windows/device_names.h"

#include <gtest/gtest.h>

namespace travex::platform {
namespace {

// The part after the last separator is cut at its first dot, then loses its trailing blanks:
// "C:\\CON .cad" becomes "CON " and then "CON".
TEST(ReservedDeviceNames, AreRecognisedInAnyCaseWithOrWithoutExtensionInAnyFolder) {
  for (const char* name : {"CON", "con", "Prn", "AUX", "NUL", "COM1", "com9", "LPT1", "lpt9", "CON.cad", "nul.DXF",
                           "COM1.DXB", "DATI\\NUL.cad", "C:\\TRAVI\\aux.dxf", "C:CON", "C:\\CON .cad", "a/PRN.x.y",
                           "CONIN$", "conout$.txt", "COM0", "lpt0.cad", "COM\u00b9", "com\u00b2.DXF",
                           "LPT\u00b3", "DATI\\lpt\u00b9.cad", "C:\\Com\u00b3 .dxb"}) {
    EXPECT_TRUE(namesReservedDevice(name)) << name;
  }
}

TEST(ReservedDeviceNames, LeaveOrdinaryNamesAlone) {
  for (const char* name : {"CONTO", "CON1", "NULLA.cad", "COM10", "LPT", "LPTA.cad", "PONTE1.cad",
                           "CON\\PONTE1.cad", "TRAVE.CON", "", ".cad", "XCOM1.DXF", "COM\u2074", "LPT\u2070",
                           "COM\u00b9\u00b9", "COM\u00b9x", "COM\u00bd"}) {
    EXPECT_FALSE(namesReservedDevice(name)) << name;
  }
}

}  // namespace
}  // namespace travex::platform
