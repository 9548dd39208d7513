// Window 900 drawn in a real context: the rows of its eight tabs, the path
// fields of present parts only, the variable-geometry boxes and the one
// maximum field they choose, and what a changed path does.
#include "acf/airfoil.h"
#include "design/design_pages.h"
#include "design/page_foils.h"
#include "design_page_fixture.h"

namespace {
class foils : public design_page {
protected:
    void SetUp() override
    {
        design_page::SetUp();
        if (HasFatalFailure()) return;
        window_record.win_enum = 900;
        window_tab[900] = 0;
        foil_max_kind = 0;
        for (int p = 8; p < 56; ++p) acf()._part[p]._part_specs_eq = 1;
        acf()._num_prop = 2;
    }
    void TearDown() override
    {
        window_tab[900] = 0;
        foil_max_kind = 0;
        design_page::TearDown();
    }
    std::function<void()> drawer()
    {
        return [this] { draw_foils_window(acf()); };
    }
    const BTN_trace_row* text_at(float x, float y) const
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == "text" && r.x == x && r.y == y) return &r;
        return nullptr;
    }
};
}  // namespace

TEST_F(foils, each_tab_lists_its_parts)
{
    struct row { int tab; std::vector<int> parts; };
    const row rows[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7}},   {1, {9, 11, 13, 15, 17, 18, 19}}, {2, {20, 21, 22, 23, 24}},
        {3, {25, 26, 27, 28, 29}},       {4, {30, 31, 32, 33, 34}},        {5, {35, 36, 37, 38, 39}},
        {6, {40, 41, 42, 43, 44, 45, 46, 47}}, {7, {48, 49, 50, 51, 52, 53, 54, 55}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.tab);
        for (size_t j = 0; j < 10; ++j) EXPECT_EQ(foil_row_part(r.tab, static_cast<int>(j)), j < r.parts.size() ? r.parts[j] : -1);
        window_tab[900] = r.tab;
        idle(drawer());
        // Two propellers: path fields in the first two "Props" rows only.
        const size_t present = r.tab == 0 ? 2 : r.parts.size();
        EXPECT_EQ(rows_of("text").size(), 4 * present);
        EXPECT_EQ(rows_of("check").size(), r.tab == 0 ? 0u : 4 * present) << "no boxes on Props";
        for (size_t j = 0; j < present; ++j) {
            acf_wing& w = acf()._wing[static_cast<size_t>(r.parts[j])];
            const float row_y = 768 - 116 - 75.0f * j;
            // The path fields trace the name they show, so they are found
            // by place.
            const struct { float x, y; } paths[4] = {{75, row_y + 25}, {75, row_y}, {410, row_y + 25}, {410, row_y}};
            for (const auto& p : paths) {
                const BTN_trace_row* t = text_at(p.x, p.y);
                ASSERT_NE(t, nullptr) << j << " " << p.x << " " << p.y;
                EXPECT_EQ(t->width, 280.0f);
                EXPECT_EQ(t->digits, 40) << "length";
            }
            if (r.tab != 0) {
                const void* boxes[4] = {&w._var_sweep, &w._var_dihed, &w._var_incid, &w._var_retract};
                const float dy[4] = {39, 24, 9, -6};
                for (int b = 0; b < 4; ++b) {
                    const BTN_trace_row* t = row_of(boxes[b]);
                    ASSERT_NE(t, nullptr);
                    EXPECT_EQ(t->x, 835.0f);
                    EXPECT_EQ(t->y, row_y + dy[b]);
                }
            }
        }
    }
    // An absent misc wing shows its panel only.
    acf()._part[22]._part_specs_eq = 0;
    window_tab[900] = 2;
    idle(drawer());
    EXPECT_EQ(text_at(75, 768 - 116 - 75 * 2 + 25), nullptr);
    EXPECT_EQ(row_of(&acf()._wing[22]._var_sweep), nullptr);
    EXPECT_EQ(rows_of("text").size(), 16u);
}

TEST_F(foils, one_kind_of_maximum_field_for_every_row)
{
    window_tab[900] = 1;
    acf_wing& wing1 = acf()._wing[9];
    acf_wing& hstab = acf()._wing[17];
    wing1._var_sweep = 0;
    hstab._var_sweep = 1;  // swept, but the kind will move on
    const float y_wing1 = 768 - 116, y_hstab = 768 - 116 - 75 * 4;
    tap(drawer(), 838, y_wing1 + 40 + 3);  // variable sweep on WING 1
    EXPECT_EQ(wing1._var_sweep, 1);
    EXPECT_EQ(foil_max_kind, 0);
    idle(drawer());
    expect_controls({{&wing1._sweep_full_aft, "float", 920, y_wing1 + 16, 3, 1, -90, 90, ""},
                     {&hstab._sweep_full_aft, "float", 920, y_hstab + 16, 3, 1, -90, 90, ""}});

    tap(drawer(), 838, y_hstab + 10 + 3);  // variable incidence on HSTAB
    EXPECT_EQ(foil_max_kind, 2);
    idle(drawer());
    EXPECT_EQ(row_of(&wing1._sweep_full_aft), nullptr);
    EXPECT_EQ(row_of(&hstab._sweep_full_aft), nullptr);
    expect_controls({{&hstab._incid_full_up, "float", 920, y_hstab + 16, 3, 1, -90, 90, ""}});
    // At most one maximum field per row, whatever is switched on.
    for (int p : {9, 11, 13}) {
        acf_wing& w = acf()._wing[p];
        w._var_sweep = w._var_dihed = w._var_incid = w._var_retract = 1;
    }
    struct kind { int k; float lo, hi; int digits, decimals; };
    const kind kinds[] = {{0, -90, 90, 3, 1}, {1, -180, 180, 4, 1}, {2, -90, 90, 3, 1}, {3, 0, 1, 3, 2}};
    for (const kind& k : kinds) {
        foil_max_kind = k.k;
        idle(drawer());
        std::vector<BTN_trace_row> maxima = rows_of("float");
        EXPECT_EQ(maxima.size(), 3u + (k.k == 0 || k.k == 2 ? 1u : 0u)) << k.k;  // HSTAB has sweep and incidence
        for (const BTN_trace_row& m : maxima) {
            EXPECT_EQ(m.lo, k.lo);
            EXPECT_EQ(m.hi, k.hi);
            EXPECT_EQ(m.digits, k.digits);
            EXPECT_EQ(m.decimals, k.decimals);
        }
    }
    // Switching a box off leaves the kind.
    foil_max_kind = 1;
    idle(drawer());
    tap(drawer(), 838, y_wing1 + 40 + 3);
    EXPECT_EQ(wing1._var_sweep, 0);
    EXPECT_EQ(foil_max_kind, 1);
}

TEST_F(foils, a_new_tip_airfoil_on_a_right_wing_is_copied_to_its_twin_and_reloaded)
{
    acf_struct& a = acf();
    a._wing[11]._afl_file_T0.name = "tip.afl";
    a._wing[11]._semilen_SEG = 12.5f;
    a._wing[10]._semilen_SEG = 3;
    a._part[11]._part_x = 4;
    reload_part_airfoils(a, 1);
    aifl_struct* sentinel = reinterpret_cast<aifl_struct*>(&a);  // never dereferenced by the check
    a._wing[11]._afl_file_R0.afl = sentinel;
    foil_path_changed(a, 11);
    EXPECT_EQ(a._wing[10]._afl_file_T0.name, "tip.afl");
    EXPECT_EQ(a._wing[10]._semilen_SEG, 12.5f);
    EXPECT_EQ(a._part[10]._part_x, -4.0f) << "mirrored";
    EXPECT_NE(a._wing[11]._afl_file_R0.afl, sentinel) << "reloaded in the same call";
    // A vertical stabiliser has no twin.
    a._wing[18]._afl_file_T0.name = "fin.afl";
    a._wing[19]._afl_file_T0.name = "other.afl";
    foil_path_changed(a, 18);
    EXPECT_EQ(a._wing[19]._afl_file_T0.name, "other.afl");
}
