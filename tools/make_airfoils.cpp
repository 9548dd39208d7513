// Writes the airfoil files the program ships in "Airfoils/": the sections
// that new aircraft and new weapons name.  Usage: make_airfoils <folder>
//
// Each file is a version-900 airfoil file: the header lines "I" and
// "900 version", the magic number 1234, a line of 30 parameters (the second
// is the thickness ratio, the rest 0), one comment line, 721 rows
// "alpha cl cd cm" for alpha -180 to 180 degrees in half-degree steps and
// the 14 outline points.  Lines end in CR LF; numbers are written without
// exponents because the reader takes none.
//
// Sections:
// - NACA four-digit sections from their thickness and mean-line formulas
//   (the closed-trailing-edge thickness form, ordinates stacked vertically
//   on the mean line);
// - a flat-bottomed section: upper ordinate twice the four-digit half
//   thickness, lower ordinate 0.
//
// Polars: below stall cl = 2 pi (alpha - alpha0), with alpha0 and the
// quarter-chord moment from thin-airfoil theory on the mean line, and
// cd = cd0 + k cl^2.  Past the stall (where the linear lift reaches
// +-stall_cl) the values turn over a few degrees into those of a flat
// plate: cl = 2 sin a cos a, cd = cd0 + 2 sin^2 a, cm = -0.25 times the
// normal force.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double deg = pi / 180.0;
constexpr double cd0 = 0.006;       // drag at zero lift
constexpr double k_induced = 0.01;  // drag growth with lift below stall
constexpr double stall_cl = 1.4;    // lift where the linear range ends
constexpr double blend_deg = 8.0;   // width of the turn into the plate values

// Four-digit half thickness at x (chord fraction), closed trailing edge.
double naca_half_thickness(double t, double x)
{
    const double sx = std::sqrt(x);
    return 5.0 * t * (0.2969 * sx - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}
double naca_half_thickness_slope(double t, double x)
{
    const double sx = std::sqrt(x);
    return 5.0 * t * (0.2969 * 0.5 / sx - 0.1260 - 2 * 0.3516 * x + 3 * 0.2843 * x * x - 4 * 0.1036 * x * x * x);
}

// Four-digit mean line of camber m at position p, and its slope.
double naca_camber(double m, double p, double x)
{
    if (m == 0) return 0;
    if (x < p) return m / (p * p) * (2 * p * x - x * x);
    return m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x);
}
double naca_camber_slope(double m, double p, double x)
{
    if (m == 0) return 0;
    if (x < p) return 2 * m / (p * p) * (p - x);
    return 2 * m / ((1 - p) * (1 - p)) * (p - x);
}

struct section {
    const char* file_name;
    const char* comment;
    double thickness;                        // thickness over chord
    std::function<double(double)> upper;     // ordinates at x
    std::function<double(double)> lower;
    std::function<double(double)> mean_slope;  // slope of the mean line
};

// Thin-airfoil theory with x = (1 - cos th) / 2: the zero-lift angle
// -1/pi * integral(dy/dx (cos th - 1)) and the quarter-chord moment
// 1/2 * integral(dy/dx (cos 2th - cos th)), both over th from 0 to pi.
// The integrands stay finite at the leading edge even where the slope
// does not, so the midpoint rule serves.
void thin_airfoil(const section& s, double& alpha0, double& cm)
{
    const int n = 200000;
    double a = 0, c = 0;
    for (int i = 0; i < n; ++i) {
        const double th = (i + 0.5) * pi / n;
        const double slope = s.mean_slope((1 - std::cos(th)) / 2);
        a += slope * (std::cos(th) - 1);
        c += slope * (std::cos(2 * th) - std::cos(th));
    }
    alpha0 = -a * (pi / n) / pi;
    cm = 0.5 * c * (pi / n);
}

struct polar_point {
    double cl, cd, cm;
};

polar_point flat_plate(double a)
{
    polar_point p;
    p.cl = 2 * std::sin(a) * std::cos(a);
    p.cd = cd0 + 2 * std::sin(a) * std::sin(a);
    const double normal = p.cl * std::cos(a) + p.cd * std::sin(a);
    p.cm = -0.25 * normal;
    return p;
}

polar_point attached(double a, double alpha0, double cm0)
{
    polar_point p;
    p.cl = 2 * pi * (a - alpha0);
    p.cd = cd0 + k_induced * p.cl * p.cl;
    p.cm = cm0;
    return p;
}

// The polar at angle a (radians, -pi..pi).
polar_point polar(double a, double alpha0, double cm0)
{
    const double stall_hi = alpha0 + stall_cl / (2 * pi);
    const double stall_lo = alpha0 - stall_cl / (2 * pi);
    if (a >= stall_lo && a <= stall_hi) return attached(a, alpha0, cm0);
    const double edge = a > stall_hi ? stall_hi : stall_lo;
    const double past = std::fabs(a - edge) / (blend_deg * deg);
    const polar_point plate = flat_plate(a);
    if (past >= 1) return plate;
    // Smooth step from the values at the stall to the plate's.
    const double w = past * past * (3 - 2 * past);
    const polar_point held = attached(edge, alpha0, cm0);
    return {held.cl + (plate.cl - held.cl) * w, held.cd + (plate.cd - held.cd) * w,
            held.cm + (plate.cm - held.cm) * w};
}

// Chord stations of the outline: the upper surface from the leading edge,
// four points at the trailing edge, the lower surface back to the nose.
const double outline_x[14] = {0, 0.03, 0.10, 0.25, 0.45, 1, 1, 1, 1, 0.45, 0.25, 0.10, 0.03, 0};

// "%.6f" that never writes "-0.000000" for a value that rounds to zero,
// so that the two halves of a symmetric polar print alike.
std::string num(double v, int decimals = 6)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

bool write_section(const std::string& folder, const section& s)
{
    double alpha0 = 0, cm0 = 0;
    thin_airfoil(s, alpha0, cm0);

    // Height of the section: highest upper and lowest lower ordinate.
    double top = -1, bottom = 1;
    for (int i = 0; i <= 10000; ++i) {
        const double x = i / 10000.0;
        top = std::max(top, s.upper(x));
        bottom = std::min(bottom, s.lower(x));
    }
    const double height = top - bottom, mid = (top + bottom) / 2;

    std::string text = "I\r\n900 version\r\n1234\r\n";
    for (int i = 0; i < 30; ++i) {
        text += i ? " " : "";
        text += i == 1 ? num(s.thickness) : "0";
    }
    text += "\r\n";
    text += s.comment;
    text += " Zero-lift angle " + num(alpha0 / deg, 3) + " deg, quarter-chord moment " + num(cm0, 4) + ".\r\n";
    for (int row = 0; row <= 720; ++row) {
        const double alpha_deg = -180.0 + 0.5 * row;
        const polar_point p = polar(alpha_deg * deg, alpha0, cm0);
        text += num(alpha_deg, 1) + " " + num(p.cl) + " " + num(p.cd) + " " + num(p.cm) + "\r\n";
    }
    for (int i = 0; i < 14; ++i) {
        const double x = outline_x[i];
        const double y = i < 5 ? s.upper(x) : i >= 9 ? s.lower(x) : (s.upper(x) + s.lower(x)) / 2;
        text += num(x - 0.25) + " " + num((y - mid) / height) + "\r\n";
    }

    const std::string path = folder + s.file_name, tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

section naca(const char* file, const char* comment, double m, double p, double t)
{
    return {file, comment, t,
            [=](double x) { return naca_camber(m, p, x) + naca_half_thickness(t, x); },
            [=](double x) { return naca_camber(m, p, x) - naca_half_thickness(t, x); },
            [=](double x) { return naca_camber_slope(m, p, x); }};
}

section flat_bottomed(const char* file, const char* comment, double t)
{
    // The mean line lies at half the upper ordinate: the half thickness.
    return {file, comment, t, [=](double x) { return 2 * naca_half_thickness(t, x); },
            [](double) { return 0.0; }, [=](double x) { return naca_half_thickness_slope(t, x); }};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_airfoils <output folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const section sections[] = {
        naca("NACA 0009 (symmetrical).afl",
             "NACA 0009: four-digit section formulas; thin-airfoil lift and moment below stall, flat plate "
             "past it.",
             0, 0, 0.09),
        naca("NACA 2412 (popular).afl",
             "NACA 2412: four-digit section formulas; thin-airfoil lift and moment below stall, flat plate "
             "past it.",
             0.02, 0.4, 0.12),
        flat_bottomed("Clark-Y (good propeller).afl",
                      "Clark-Y: flat-bottomed 11.7 percent section; thin-airfoil lift and moment below stall, "
                      "flat plate past it.",
                      0.117),
    };
    for (const section& s : sections) {
        if (!write_section(folder, s)) {
            std::fprintf(stderr, "make_airfoils: could not write %s%s\n", folder.c_str(), s.file_name);
            return 1;
        }
    }
    return 0;
}
