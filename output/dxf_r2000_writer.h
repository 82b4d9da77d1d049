// The DXF of AutoCAD 2000 (AC1015), for the readers and importers that
// refuse the R12 drawing or take its units for millimetres: the same lines
// and texts, with the sections such a reader wants around them (a header
// with the version, the handle seed and the units, $INSUNITS = 5,
// centimetres; the classes; the nine tables; the blocks of model and paper
// space; the objects), every entity with its handle, its owner and its
// subclass markers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace travex::dxf::r2000 {

// A layer of the table, with its colour and linetype.
struct Layer {
  std::string name;
  int colour;
  std::string linetype;
};

// A linetype of the table beyond the three every drawing has: a repeated
// pattern of dashes (positive lengths) and gaps (negative), in drawing units.
struct Linetype {
  std::string name;
  std::string description;
  std::vector<double> pattern;
};

// The handle of the model space's block record, the owner of every entity.
inline constexpr std::uint64_t modelSpace = 0x1F;
// The handles of the entities count up from here.
inline constexpr std::uint64_t firstEntity = 0x100;

// A handle as the file writes it: upper-case hexadecimal.
std::string handleText(std::uint64_t handle);

// Every section before ENTITIES, for a drawing whose entities take the
// handles below `handleSeed`.
std::string sectionsBeforeEntities(const std::vector<Layer>& layers, const std::vector<Linetype>& linetypes,
                                   std::uint64_t handleSeed);

// What follows the last entity: the end of ENTITIES, the objects (the root
// dictionary and the group dictionary) and the end of the file.
std::string sectionsAfterEntities();

}  // namespace travex::dxf::r2000
