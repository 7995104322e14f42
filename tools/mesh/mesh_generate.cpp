// Builds the two packed meshes' shapes and writes their text forms:
//   mesh_generate <folder>   writes <folder>/mesh_large.txt and mesh_small.txt
// It refuses to write a mesh that breaks an invariant. The output depends
// on nothing but this code, so a rerun gives the same files.
#include <cstdio>
#include <string>

#include "mesh_build.h"
#include "mesh_shapes.h"

namespace {

bool emit(const std::string& path, const char* header, const text_mesh& mesh, const mesh_limits& limits)
{
    const std::string problems = check_mesh(mesh, limits);
    if (!problems.empty()) {
        std::fprintf(stderr, "%s not written:\n%s", path.c_str(), problems.c_str());
        return false;
    }
    return write_mesh_text(path, header, mesh);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mesh_generate <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool large = emit(folder + "/mesh_large.txt", mask_mesh_header, build_mask_mesh(), {430, 1234, 805, 1, 10});
    const bool small = emit(folder + "/mesh_small.txt", cup_mesh_header, build_cup_mesh(), {137, 376, 240, 3, 9});
    return large && small ? 0 : 1;
}
