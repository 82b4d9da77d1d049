// The two editions of the program.
#pragma once

#include "core/edition.h"

namespace travex {

const Edition& dxfEdition();
const Edition& dxbEdition();

}  // namespace travex
