// Writes the standard atmosphere table as C++ constants: 2051 rows, one per
// 100 m of geometric altitude from -5000 m to 200000 m, each the mass
// density (kg/m^3) and the kinetic temperature (degrees Celsius) of the U.S.
// Standard Atmosphere 1976, rounded to 6 significant digits.
//
// Up to 86 km the standard's seven layers over geopotential altitude give
// the pressure, and the density follows from the molecular-scale
// temperature.  Above 86 km the standard's temperature segments hold and the
// density is the sum of the number densities of N2, O, O2, Ar and He, each
// integrated upward from its 86 km value (diffusion, eddy mixing and the
// vertical flux terms); hydrogen weighs nothing at these heights.  The last
// row's density is written as 0 on purpose.
//
// Usage: make_std_atmosphere OUTPUT.cpp
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
const double g0 = 9.80665;
const double r0 = 6356766.0;       // m, the standard's Earth radius
const double Rstar = 8314.32;      // J/(kmol K)
const double M0 = 28.9644;         // kg/kmol, sea-level mean molecular weight
const double N_A = 6.022169e26;    // 1/kmol
const double P0 = 101325.0;
const double T0 = 288.15;

// ------------------------------------------------------------ 86 km and below
const double Hb[8] = {0, 11000, 20000, 32000, 47000, 51000, 71000, 84852};
const double Lb[7] = {-0.0065, 0.0, 0.001, 0.0028, 0.0, -0.0028, -0.002};

// Molecular-scale temperature and pressure at geopotential altitude H.
void lower_layers(double H, double& Tm, double& P)
{
    double Tb = T0, Pb = P0;
    int b = 0;
    for (; b < 6; ++b) {
        if (H < Hb[b + 1]) break;
        const double dh = Hb[b + 1] - Hb[b];
        const double Tn = Tb + Lb[b] * dh;
        if (Lb[b] == 0.0)
            Pb *= std::exp(-g0 * M0 * dh / (Rstar * Tb));
        else
            Pb *= std::pow(Tb / Tn, g0 * M0 / (Rstar * Lb[b]));
        Tb = Tn;
    }
    const double dh = H - Hb[b];
    Tm = Tb + Lb[b] * dh;
    if (Lb[b] == 0.0)
        P = Pb * std::exp(-g0 * M0 * dh / (Rstar * Tb));
    else
        P = Pb * std::pow(Tb / Tm, g0 * M0 / (Rstar * Lb[b]));
}

// M/M0 from 80 km to 86 km every 0.5 km; linear in between.
const double mol_ratio[13] = {1.000000, 0.999996, 0.999989, 0.999971, 0.999941, 0.999909, 0.999870,
                              0.999829, 0.999786, 0.999741, 0.999694, 0.999641, 0.999579};

double mol_ratio_at(double z_m)
{
    if (z_m <= 80000.0) return 1.0;
    const double s = (z_m - 80000.0) / 500.0;
    int i = static_cast<int>(s);
    if (i >= 12) return mol_ratio[12];
    const double f = s - i;
    return mol_ratio[i] + f * (mol_ratio[i + 1] - mol_ratio[i]);
}

void lower_atmosphere(double z_m, double& rho, double& T)
{
    const double H = r0 * z_m / (r0 + z_m);
    double Tm, P;
    lower_layers(H, Tm, P);
    rho = P * M0 / (Rstar * Tm);
    T = Tm * mol_ratio_at(z_m);
}

// ------------------------------------------------------------ above 86 km
const double T7 = 186.8673, T9 = 240.0, T10 = 360.0, Tinf = 1000.0;
const double Tc = 263.1905, A_ell = -76.3232, a_ell = -19.9429;  // a in km
const double lambda = 0.01875;                                    // 1/km
const double r0_km = 6356.766;

double upper_T(double z)  // z in km
{
    if (z < 91.0) return T7;
    if (z < 110.0) {
        const double u = (z - 91.0) / a_ell;
        return Tc + A_ell * std::sqrt(1.0 - u * u);
    }
    if (z < 120.0) return T9 + 12.0 * (z - 110.0);
    const double xi = (z - 120.0) * (r0_km + 120.0) / (r0_km + z);
    return Tinf - (Tinf - T10) * std::exp(-lambda * xi);
}

double upper_dTdz(double z)  // K/km
{
    if (z < 91.0) return 0.0;
    if (z < 110.0) {
        const double u = (z - 91.0) / a_ell;
        return -A_ell / a_ell * u / std::sqrt(1.0 - u * u);
    }
    if (z < 120.0) return 12.0;
    const double xi = (z - 120.0) * (r0_km + 120.0) / (r0_km + z);
    const double k = (r0_km + 120.0) / (r0_km + z);
    return lambda * (Tinf - T10) * k * k * std::exp(-lambda * xi);
}

double eddy_K(double z)  // m^2/s
{
    if (z < 95.0) return 120.0;
    if (z < 115.0) return 120.0 * std::exp(1.0 - 400.0 / (400.0 - (z - 95.0) * (z - 95.0)));
    return 0.0;
}

double gravity(double z)  // m/s^2
{
    const double k = r0_km / (r0_km + z);
    return g0 * k * k;
}

enum { N2, O, O2, AR, HE, SPECIES };
const double mass[SPECIES] = {28.0134, 15.9994, 31.9988, 39.948, 4.0026};
const double n86[SPECIES] = {1.129794e20, 8.6e16, 3.030898e19, 1.351400e18, 7.5817e14};
const double diff_a[SPECIES] = {0, 6.986e20, 4.863e20, 4.487e20, 1.7e21};
const double diff_b[SPECIES] = {0, 0.75, 0.75, 0.87, 0.691};
const double alpha_t[SPECIES] = {0, 0, 0, 0, -0.40};
const double flux_Q[SPECIES] = {0, -5.809644e-4, 1.366212e-4, 9.434079e-5, -2.457369e-4};
const double flux_U[SPECIES] = {0, 56.90311, 86.0, 86.0, 86.0};
const double flux_W[SPECIES] = {0, 2.706240e-5, 8.333333e-5, 8.333333e-5, 6.666667e-4};
const double flux_q[SPECIES] = {0, -3.416248e-3, 0, 0, 0};
const double flux_u[SPECIES] = {0, 97.0, 0, 0, 0};
const double flux_w[SPECIES] = {0, 5.008765e-4, 0, 0, 0};

// The exponent's integrand (1/km) of species s at z with the given
// densities of the species computed before it.
double integrand(int s, double z, const double n[SPECIES])
{
    const double T = upper_T(z);
    const double g = gravity(z);
    if (s == N2) {
        const double M = z < 100.0 ? M0 : mass[N2];
        return M * g / (Rstar * T) * 1000.0;
    }
    // O and O2 diffuse through N2 and mix with the sea-level mean weight;
    // Ar and He diffuse through and mix with the N2, O, O2 mixture.
    double n_bg, M;
    const double n_mix = n[N2] + n[O] + n[O2];
    if (s == O || s == O2) {
        M = z < 100.0 ? M0 : mass[N2];
        n_bg = n[N2];
    } else {
        M = (n[N2] * mass[N2] + n[O] * mass[O] + n[O2] * mass[O2]) / n_mix;
        n_bg = n_mix;
    }
    const double D = diff_a[s] / n_bg * std::pow(T / 273.15, diff_b[s]);
    const double K = eddy_K(z);
    const double dTdz = upper_dTdz(z) / 1000.0;  // K/m
    double f = g / (Rstar * T) * D / (D + K) * (mass[s] + M * K / D + alpha_t[s] * Rstar * dTdz / g) * 1000.0;
    const double du = z - flux_U[s];
    f += flux_Q[s] * du * du * std::exp(-flux_W[s] * du * du * du);
    if (flux_q[s] != 0.0 && z < flux_u[s]) {
        const double dv = flux_u[s] - z;
        f += flux_q[s] * dv * dv * std::exp(-flux_w[s] * dv * dv * dv);
    }
    return f;
}

// Number densities at every metre step of h_km from 86 km to 200 km,
// integrated with Simpson's rule on each step (the midpoint's densities
// from the step's start).
struct upper_state {
    double n[SPECIES];
};

std::vector<upper_state> integrate_upper(double step_km, int steps)
{
    std::vector<upper_state> out(steps + 1);
    double expo[SPECIES] = {};
    double n[SPECIES];
    for (int s = 0; s < SPECIES; ++s) n[s] = n86[s];
    out[0] = upper_state{{n[0], n[1], n[2], n[3], n[4]}};
    for (int k = 0; k < steps; ++k) {
        const double z0 = 86.0 + k * step_km, z1 = z0 + step_km, zm = z0 + 0.5 * step_km;
        // Species in order: each sees the already advanced densities of
        // those before it.
        double n_mid[SPECIES], n_end[SPECIES];
        for (int s = 0; s < SPECIES; ++s) n_mid[s] = n_end[s] = n[s];
        for (int s = 0; s < SPECIES; ++s) {
            // A first guess of the species' own midpoint and end densities
            // does not matter: the integrand depends only on earlier ones.
            const double f0 = integrand(s, z0, n);
            const double fm = integrand(s, zm, n_mid);
            const double f1 = integrand(s, z1, n_end);
            const double e_mid = expo[s] + 0.5 * step_km * 0.5 * (f0 + fm);
            expo[s] += step_km / 6.0 * (f0 + 4.0 * fm + f1);
            n_mid[s] = n86[s] * T7 / upper_T(zm) * std::exp(-e_mid);
            n_end[s] = n86[s] * T7 / upper_T(z1) * std::exp(-expo[s]);
        }
        for (int s = 0; s < SPECIES; ++s) n[s] = n_end[s];
        out[k + 1] = upper_state{{n[0], n[1], n[2], n[3], n[4]}};
    }
    return out;
}

// A float literal of v to 6 significant digits ("15.0f", "6.95857e-06f").
std::string literal6(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s + "f";
}

double round6(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::strtod(buf, nullptr);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_std_atmosphere OUTPUT.cpp\n");
        return 2;
    }
    const double step_km = 0.001;
    const int per_row = 100;  // steps per 100 m
    const std::vector<upper_state> up = integrate_upper(step_km, (200000 - 86000) / 100 * per_row);

    FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(f,
                 "// Generated by tools/make_std_atmosphere.cpp; do not edit.\n"
                 "// Density (kg/m^3) and temperature (degrees Celsius) every 100 m from -5000 m.\n"
                 "extern const float std_atmosphere_rows[2051][2] = {\n");
    for (int i = 0; i <= 2050; ++i) {
        const int z = -5000 + 100 * i;
        double rho, T;
        if (z <= 86000) {
            lower_atmosphere(z, rho, T);
            if (z == 86000) T = T7;  // where the two formulations meet
        } else {
            const upper_state& st = up[(z - 86000) / 100 * per_row];
            double sum = 0.0;
            for (int s = 0; s < SPECIES; ++s) sum += st.n[s] * mass[s];
            rho = sum / N_A;
            T = upper_T(z / 1000.0);
        }
        if (i == 2050) rho = 0.0;
        const double tc = round6(T - 273.15);
        std::fprintf(f, "    {%s, %s},\n", literal6(round6(rho)).c_str(), literal6(tc == 0.0 ? 0.0 : tc).c_str());
    }
    std::fprintf(f, "};\n");
    if (std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
