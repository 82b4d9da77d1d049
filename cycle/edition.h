// What makes travex-dxf and travex-dxb different programs.
#pragma once

#include <string_view>

#include "entry/layout.h"
#include "output/drawing_writer.h"
#include "platform/file_system.h"

namespace travex {

struct Edition {
  std::string_view programName;        // "travex-dxf"
  std::string_view extension;          // ".DXF"
  platform::OpenMode drawingTestOpen;  // how the drawing file is test-opened
  DrawingWriter writeDrawing;
  EntryLayout layout;
  bool drawingHoldsTexts = true;  // the drawing can carry the values (--valori)
};


}  // namespace travex
