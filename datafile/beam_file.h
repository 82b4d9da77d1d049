// The beam data file (name + ".cad"): one line of comma-terminated fields
// ending with "EOF". Both editions write and read the same format.
#pragma once

#include <string>

#include "model/records.h"
#include "platform/file_system.h"

namespace travex {

// `name` is the name as typed, without ".cad".
void writeBeamFile(const std::string& name, const Beam& beam, const DrawingOptions& options,
                   platform::FileSystem& files, const platform::FileErrorReporter& reportError);
void readBeamFile(const std::string& name, Beam& beam, DrawingOptions& options,
                  platform::FileSystem& files, const platform::FileErrorReporter& reportError);

}  // namespace travex
