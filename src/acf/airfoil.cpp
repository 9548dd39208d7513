#include "acf/airfoil.h"

#include "acf/acf_struct.h"
#include "acf/aifl.h"

#include <string>
#include <utility>
#include <vector>

namespace {
// The aircraft path of the last call, and which wing slots have had their
// airfoils loaded since that path last changed.
std::string airfoil_last_path;
int airfoil_loaded_slots[acf_num_wing] = {};
}  // namespace

void reload_part_airfoils(acf_struct& acf, int force)
{
    const bool changed = force != 0 || airfoil_last_path != acf.acf_path;
    airfoil_last_path = acf.acf_path;
    if (changed)
        for (int& loaded : airfoil_loaded_slots) loaded = 0;

    // Most slots of an aircraft name the same few airfoils: each name is
    // looked up on disk once per call (a lookup of a missing file lists
    // folders).  The clean-up path purges on every call and is not kept.
    std::vector<std::pair<const std::string*, aifl_struct*>> loaded;
    const bool keep = acf.acf_path != "clean";
    auto load = [&](const std::string& name) {
        if (keep)
            for (const auto& l : loaded)
                if (*l.first == name) return l.second;
        aifl_struct* afl = aifl_load_all(acf.acf_path, name);
        if (keep) loaded.emplace_back(&name, afl);
        return afl;
    };

    const int wings = static_cast<int>(acf._wing.size());
    for (int i = 0; i < acf_num_wing && i < wings; ++i) {
        const bool exists = i <= 7 ? i < acf._num_prop : acf._part[i]._part_specs_eq != 0;
        if (!exists) continue;
        // A wing whose record was reset since (a new aircraft under the same
        // path) has lost its airfoils: it is loaded again.
        bool unlinked = false;
        for (int k = 0; k < 4; ++k) unlinked = unlinked || !acf._wing[i].afl_slot(k).afl;
        if (airfoil_loaded_slots[i] && !unlinked) continue;
        airfoil_loaded_slots[i] = 1;
        for (int k = 0; k < 4; ++k) {
            aifl_ref& ref = acf._wing[i].afl_slot(k);
            ref.afl = load(ref.name);
        }
    }
}
