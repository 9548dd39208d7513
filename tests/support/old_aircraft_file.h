// Old binary aircraft files built byte by byte for tests: each block at the
// offsets of the old format, laid out for a version in either byte order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace old_aircraft {

using bytes = std::vector<uint8_t>;

inline void put_i(bytes& b, size_t off, int32_t v) { std::memcpy(b.data() + off, &v, 4); }
inline void put_f(bytes& b, size_t off, float v) { std::memcpy(b.data() + off, &v, 4); }
inline void put_s(bytes& b, size_t off, const std::string& s) { std::memcpy(b.data() + off, s.data(), s.size()); }

// Regions stored in plain byte order in a big-endian file, per block kind.
using regions = std::vector<std::pair<size_t, size_t>>;
inline const regions fixed_texts = {{1012, 2091}, {138564, 142407}, {147344, 151099}, {153912, 154007}};
inline const regions wing_texts = {{12, 171}};
inline const regions attach_texts = {{0, 39}};
inline const regions slider_texts = {{8, 155}};
inline const regions inst_texts = {{0, 899}, {1184, 1203}};

// One old aircraft file under construction.  Blocks are kept in this
// machine's order; bytes() lays them out for the version and byte order.
struct v9_file {
    int version;
    bytes fixed = bytes(157144);
    std::vector<bytes> engines = std::vector<bytes>(8, bytes(160));
    std::vector<bytes> wings = std::vector<bytes>(56, bytes(2228));
    std::vector<bytes> parts = std::vector<bytes>(95, bytes(12004));
    std::vector<bytes> gear = std::vector<bytes>(10, bytes(108));
    std::vector<bytes> weapon_att = std::vector<bytes>(24, bytes(72));
    std::vector<bytes> doors = std::vector<bytes>(20, bytes(452));
    std::vector<bytes> sbrk = std::vector<bytes>(4, bytes(452));
    std::vector<bytes> object_att = std::vector<bytes>(24, bytes(72));
    std::vector<bytes> sliders = std::vector<bytes>(24, bytes(160));
    std::vector<bytes> insts;  // 1424 bytes each
    std::string props;

    explicit v9_file(int v) : version(v)
    {
        const size_t n = v <= 901 ? 291 : v < 903 ? 800 : 0;
        insts.assign(n, bytes(1424));
        for (bytes& i : insts) {  // a free slot, as the old program kept them
            put_i(i, 1024, -1);
            put_f(i, 1028, 0);
        }
    }
    void set_inst_count(int n)
    {
        insts.assign(static_cast<size_t>(n), bytes(1424));
        put_i(fixed, 155008, n);
    }

    static void emit(std::string& out, bytes b, bool big, const regions& plain, bool inst = false)
    {
        if (big) {
            for (size_t g = 0; g + 4 <= b.size(); g += 4) {
                bool keep = false;
                for (auto& r : plain) keep = keep || (g >= r.first && g + 3 <= r.second);
                if (inst && g == 1040) {
                    // side and flags plain, the parent number high byte first
                    std::swap(b[1042], b[1043]);
                    keep = true;
                }
                if (!keep) {
                    std::swap(b[g], b[g + 3]);
                    std::swap(b[g + 1], b[g + 2]);
                }
            }
        }
        out.append(reinterpret_cast<const char*>(b.data()), b.size());
    }

    std::string file(bool big) const
    {
        std::string out(1, big ? 'a' : 'i');
        bytes v(4);
        put_i(v, 0, version);
        emit(out, v, big, {});
        emit(out, fixed, big, fixed_texts);
        for (auto& r : engines) emit(out, r, big, {});
        for (auto& r : wings) emit(out, r, big, wing_texts);
        for (auto& r : parts) emit(out, r, big, {});
        for (auto& r : gear) emit(out, r, big, {});
        if (version < 1001)
            for (auto& r : weapon_att) emit(out, r, big, attach_texts);
        for (auto& r : doors) emit(out, r, big, {});
        for (auto& r : sbrk) emit(out, r, big, {});
        if (version < 1001)
            for (auto& r : object_att) emit(out, r, big, attach_texts);
        if (version >= 902) {
            for (auto& r : sliders) emit(out, r, big, slider_texts);
            for (auto& r : insts) emit(out, r, big, inst_texts, true);
        } else {
            for (auto& r : insts) emit(out, r, big, inst_texts, true);
            if (version == 901)
                for (auto& r : sliders) emit(out, r, big, slider_texts);
        }
        out += props;
        return out;
    }
};

}  // namespace old_aircraft
