// The aircraft as version-700 object files: one text file of triangle
// strips per existing part (the propellers excepted) and per loaded weapon,
// in metres, placed in aircraft coordinates, in a folder named after the
// aircraft.  Every file is written to a temporary file and put in place only
// when every write succeeded; the names of the files that failed come back.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/part_name.h"
#include "acf/wpn_struct.h"
#include "base/file_ops.h"
#include "base/number_text.h"
#include "plane/obj8_export.h"

namespace {
const char* const eol = "\r\n";

// The aircraft's file name without its folder and, when its fourth
// character from the end is ".", without its extension.
std::string base_name(const acf_struct& acf)
{
    const std::string& path = acf.acf_path;
    const size_t slash = path.rfind('/');
    std::string n = (slash == std::string::npos || slash == 0) ? path : path.substr(slash + 1);
    if (n.size() > 4 && n[n.size() - 4] == '.') n.resize(n.size() - 4);
    return n;
}

// The placement of one grid: offsets in feet and the sines and cosines of
// heading, pitch and roll.
struct placement {
    float off[3] = {0, 0, 0};
    float spsi = 0, cpsi = 1, sthe = 0, cthe = 1, sphi = 0, cphi = 1;
    placement() = default;
    placement(float x, float y, float z, float psi, float the, float phi)
    {
        off[0] = x;
        off[1] = y;
        off[2] = z;
        const float deg_to_rad = static_cast<float>(3.14159265358979323846 / 180.0);
        const float rpsi = psi * deg_to_rad, rthe = the * deg_to_rad, rphi = phi * deg_to_rad;
        spsi = std::sin(rpsi);
        cpsi = std::cos(rpsi);
        sthe = std::sin(rthe);
        cthe = std::cos(rthe);
        sphi = std::sin(rphi);
        cphi = std::cos(rphi);
    }
};

// Roll about z, pitch about x, heading about y, then the offset, in metres.
void place_point(const placement& pl, const float* p, float* out)
{
    const double x = p[0], y = p[1], z = p[2];
    const float x1 = static_cast<float>(x * pl.cphi + y * pl.sphi);
    const float y1 = static_cast<float>(y * pl.cphi - x * pl.sphi);
    const float y2 = static_cast<float>(double(y1) * pl.cthe - z * pl.sthe);
    const float z1 = static_cast<float>(z * pl.cthe + double(y1) * pl.sthe);
    const float x2 = static_cast<float>(double(x1) * pl.cpsi - double(z1) * pl.spsi);
    const float z2 = static_cast<float>(double(z1) * pl.cpsi + double(x1) * pl.spsi);
    const double m = static_cast<double>(0.3048f);
    out[0] = static_cast<float>((double(x2) + pl.off[0]) * m);
    out[1] = static_cast<float>((double(y2) + pl.off[1]) * m);
    out[2] = static_cast<float>((double(z2) + pl.off[2]) * m);
}

// "%6.<decimals>f" of a float, in the C locale whatever the program's.
void put_number(std::string& line, float v, int decimals)
{
    char text[number_text_max];
    // One that is not finite is written as every writer writes it, and logged.
    const size_t n = float_fixed_text(text, finite_for_file(v, "a number of an exported object"), decimals);
    if (n < 6) line.append(6 - n, ' ');
    line.append(text, n);
}

void write_strips(std::ostream& out, const acf_part& g, const placement& pl, const std::string& label,
                  bool station_k_first)
{
    const int S = g._s_dim > 20 ? 20 : g._s_dim;
    const int R = g._r_dim > 18 ? 18 : (g._r_dim < 0 ? 0 : g._r_dim);
    std::string line;
    for (int k = 0; k + 1 < S; ++k) {
        out << "tri_strip\t" << 2 * R << " // verts following are a tristrip for " << label << " station " << k
            << eol;
        for (int j = 0; j < R; ++j) {
            const int first = station_k_first ? k : k + 1, second = station_k_first ? k + 1 : k;
            for (int s : {first, second}) {
                float m[3];
                place_point(pl, g._geo_xyz[s][j], m);
                line.clear();
                for (int c = 0; c < 5; ++c) {
                    if (c) line += ' ';
                    put_number(line, c < 3 ? m[c] : g._st[s][j][c - 3], c < 3 ? 3 : 4);
                }
                out << line << eol;
            }
        }
        out << eol;
    }
}

// Writes one file; false when it could not be made or written (the old
// file, if any, then stays).
bool write_file(const std::string& path, const std::string& base, const acf_part& g, const placement& pl,
                const std::string& label, bool station_k_first)
{
    x_ofstream out;
    out.open(path, std::ios::out | std::ios::binary);
    if (!out.is_open() || out.fail()) {
        out.close();
        return false;
    }
    out << "A" << eol << "700\t// file version, leave this alone." << eol
        << "OBJ\t// indicate this is an object file. leave this alone." << eol << eol << base
        << "_paint   // texture. this texture is used for the entire object." << eol << eol;
    write_strips(out, g, pl, label, station_k_first);
    out << "end" << eol << eol;
    const bool written = !out.fail();
    out.close();
    return written && !out.fail();
}
}  // namespace

std::vector<std::string> export_obj7(const acf_struct& acf)
{
    std::vector<std::string> failed;
    const std::string base = base_name(acf);
    const std::string folder = base + "_folder";
    make_dir(folder);
    for (int p = 8; p <= 94 && p < static_cast<int>(acf._part.size()); ++p) {
        if (!acf.has_this_part(p)) continue;
        const acf_part& g = acf._part[static_cast<size_t>(p)];
        placement pl;
        bool k_first = false;
        if (p >= 56)
            pl = placement(g._part_x, g._part_y, g._part_z, g._part_psi, g._part_the, g._part_phi);
        else if (p < static_cast<int>(acf._wing.size()))
            k_first = acf._wing[static_cast<size_t>(p)]._is_right_mult > 0;
        const std::string name = part_name(p);
        const std::string path = folder + "/" + base + "_" + name + ".obj";
        if (!write_file(path, base, g, pl, name, k_first)) failed.push_back(path);
    }
    for (int i = 0; i < 24 && i < static_cast<int>(acf.wpn_slots.size()); ++i) {
        const wpn_struct& w = acf.wpn_slots[static_cast<size_t>(i)];
        if (!w.weapon_loaded) continue;
        placement pl;
        if (i < static_cast<int>(acf._wpna.size())) {
            const acf_attach& a = acf._wpna[static_cast<size_t>(i)];
            pl = placement(a._v10_att_x_acf_prt_ref, a._v10_att_y_acf_prt_ref, a._v10_att_z_acf_prt_ref,
                           a._v10_att_psi_ref, a._v10_att_the_ref, a._v10_att_phi_ref);
        }
        // "wpn%2.0f": the slot right-aligned in two characters.
        const std::string tag = std::string("wpn") + (i < 10 ? " " : "") + std::to_string(i);
        const std::string path = folder + "/" + base + "_" + tag + ".obj";
        if (!write_file(path, base, w.weapon_body, pl, "weapon " + std::to_string(i), false)) failed.push_back(path);
    }
    return failed;
}
