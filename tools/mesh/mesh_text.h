// The readable text form of a packed mesh, shared by the mesh tools: one
// vertex, edge or face per line, in the order the packed bytes keep them.
//
//   # comment
//   v x y z        model units, -64..63
//   e a b          vertex indices
//   f c0 c1 c2     vertex indices of corners 0, 1, 2 in winding order
#pragma once

#include <array>
#include <string>
#include <vector>

struct text_mesh {
    std::vector<std::array<int, 3>> vertices;
    std::vector<std::array<int, 2>> edges;
    std::vector<std::array<int, 3>> faces;
};

// Writes the comment lines of header (each prefixed with "# "), then the mesh.
bool write_mesh_text(const std::string& path, const std::string& header, const text_mesh& mesh);
// Reads a text form; false (with a message on stderr) on any malformed line.
bool read_mesh_text(const std::string& path, text_mesh& mesh);
