// The two shapes of the packed meshes, each built as a text mesh in reveal
// order together with a description for the head of its text form.
#pragma once

#include <string>

#include "mesh_text.h"

// mesh_large: a sculpted face mask, a relief that faces +x (leaning back
// towards +z), listed with windings whose cross product points into it.
text_mesh build_mask_mesh();
extern const char* const mask_mesh_header;

// mesh_small: an open tulip cup about the y axis, listed with windings whose
// cross product points out of the cup.
text_mesh build_cup_mesh();
extern const char* const cup_mesh_header;
