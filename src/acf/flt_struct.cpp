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

    // An engine record whose 119th word is set keeps its last 23 words.
    flt_eng_state.resize(8);
    for (flt_eng_rec& e : flt_eng_state) {
        uint32_t w119;
        std::memcpy(&w119, &e.word[118], sizeof w119);
        if (w119 != 0)
            std::memset(e.word, 0, 118 * sizeof(float));
        else
            e = flt_eng_rec();
    }
    flt_wing_state.assign(56, flt_wing_rec());
    flt_gear_state.assign(10, flt_gear_rec());
}
