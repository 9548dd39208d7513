#include "acf/flt_struct.h"

#include <cstring>

#include "acf/acf_struct.h"

std::vector<flt_struct> flt_slots;

void flt_struct::flt_reset(int slot)
{
    static_cast<flt_fixed&>(*this) = flt_fixed();
    flt_slot = slot;
    is_edited_slot = slot == 0 ? 1 : 0;
    flt_acf = slot >= 0 && slot < (int)acf_slots.size() ? &acf_slots[slot] : nullptr;

    // An engine record whose disc is kept (its 119th word set, any bit of it)
    // keeps its last 23 words; every other record is cleared whole.
    flt_eng_state.resize(8);
    for (flt_prop_state& e : flt_eng_state) {
        uint32_t keep;
        std::memcpy(&keep, &e.disc_keep, sizeof keep);
        if (keep != 0)
            std::memset(static_cast<void*>(&e), 0, offsetof(flt_prop_state, disc_keep));
        else
            e = flt_prop_state();
    }
    flt_wing_state.assign(56, flt_wing_rec());
    flt_gear_state.assign(10, flt_gear_rec());
}
