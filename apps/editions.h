// The two editions of the program.
#pragma once

#include "cycle/edition.h"

namespace travex {

const Edition& dxfEdition();
const Edition& dxbEdition();

}  // namespace travex
