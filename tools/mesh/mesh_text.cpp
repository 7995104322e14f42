// Reading and writing the text form of a packed mesh.
#include "mesh_text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

bool write_mesh_text(const std::string& path, const std::string& header, const text_mesh& mesh)
{
    std::ofstream out(path);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    // Splits header at newlines. An empty header line becomes a bare "#".
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);)
        out << (line.empty() ? "#" : "# " + line) << '\n';
    // The count line is a comment, so read_mesh_text skips it.
    out << "# " << mesh.vertices.size() << " vertices, " << mesh.edges.size() << " edges, "
        << mesh.faces.size() << " faces\n";
    for (const auto& v : mesh.vertices) out << "v " << v[0] << ' ' << v[1] << ' ' << v[2] << '\n';
    for (const auto& e : mesh.edges) out << "e " << e[0] << ' ' << e[1] << '\n';
    for (const auto& f : mesh.faces) out << "f " << f[0] << ' ' << f[1] << ' ' << f[2] << '\n';
    // The stream state after all writes, so a failed write also returns false.
    return static_cast<bool>(out);
}

bool read_mesh_text(const std::string& path, text_mesh& mesh)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    // Clears the mesh first. On failure it keeps the lines read up to the bad one.
    mesh = {};
    // Counts every line, including comments and blanks, so the message names the real file line.
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        bool ok = true;
        if (kind == "v") {
            std::array<int, 3> v{};
            // Fails if fewer than three integers follow; extra fields on the line are ignored.
            ok = static_cast<bool>(fields >> v[0] >> v[1] >> v[2]);
            mesh.vertices.push_back(v);
        } else if (kind == "e") {
            std::array<int, 2> e{};
            ok = static_cast<bool>(fields >> e[0] >> e[1]);
            mesh.edges.push_back(e);
        } else if (kind == "f") {
            std::array<int, 3> f{};
            ok = static_cast<bool>(fields >> f[0] >> f[1] >> f[2]);
            mesh.faces.push_back(f);
        } else {
            // An unknown kind, or a line of only spaces, counts as malformed.
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "%s:%d: malformed line\n", path.c_str(), number);
            return false;
        }
    }
    return true;
}
