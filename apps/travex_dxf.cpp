/*
 * Starts the shared program body with the DXF edition.
 */
#include "apps/editions.h"
#include "apps/run_program.h"

int main(int argc, char** argv) { return travex::runProgram(travex::dxfEdition(), argc, argv); }
