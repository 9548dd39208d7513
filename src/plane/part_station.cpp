/*
 * Averages the y of one station's grid points, holding the count to 18 so it stays within the
 * arrays.
 */
#include "acf/acf_part.h"
#include "plane/part.h"

float part_station_center(const acf_part& part, int station)
{
    if (station < 0 || station >= 20) return 0;
    const int n = part._r_dim < 18 ? part._r_dim : 18;
    if (n <= 0) return 0;
    float sum = 0;
    for (int k = 0; k < n; ++k) sum += part._geo_xyz[station][k][1];
    return sum / static_cast<float>(n);
}
