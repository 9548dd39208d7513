// The Misc Objects window drawn in a real context: the rows of three
// attached objects (from the control trace), the arrows, "Add", the flag
// controls and their Glass rule, and the references the entries hold to
// objects loaded through the real registry, counted by stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/page_control_geometry.h"
#include "gui/butn_test_frame.h"
#include "obj/OBJ_obj.h"
#include "obj/obj_registry.h"
#include "support/test_support.h"

namespace {
struct call_log {
    int loads = 0, add_refs = 0, releases = 0;
    std::string path;
    int args[4] = {0, 0, 0, 0};
};
call_log calls;

OBJ_obj* counting_load(std::string path, int a, int b, int c, int flags)
{
    ++calls.loads;
    calls.path = path;
    calls.args[0] = a;
    calls.args[1] = b;
    calls.args[2] = c;
    calls.args[3] = flags;
    return obj_load(path, a, b, c, flags);
}
void counting_add_ref(OBJ_obj* o)
{
    ++calls.add_refs;
    obj_add_ref(o);
}
void counting_release(OBJ_obj* o)
{
    ++calls.releases;
    obj_release(o);
}

std::string opened_page;
void record_page(const std::string& page) { opened_page = page; }

class misc_objects : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        window_record.win_enum = 614;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        layout_top = 0;
        calls = call_log();
        misc_object_calls = {counting_load, counting_add_ref, counting_release};
        saved_hook = design_open_maker_page_hook;
        design_open_maker_page_hook = record_page;
        const std::string obj = "I\r\n800\r\nOBJ\r\n\r\n";
        dir.write("Aircraft/Demo/objects/seat.obj", obj);
        dir.write("Aircraft/Demo/objects/yoke.obj", obj);
        acf().acf_path = dir.path() + "Aircraft/Demo/demo.acf";
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        acf_slots.clear();  // releases the entries' objects
        flt_slots.clear();
        misc_object_calls_reset();
        design_open_maker_page_hook = saved_hook;
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }
    void show(const test_mouse& m = test_mouse{-500, -500})
    {
        BTN_trace.rows.clear();
        begin_test_frame(m);
        draw_misc_objects_window(acf());
    }
    void add_entries(int n)
    {
        for (int i = 0; i < n; ++i) {
            acf_obja e;
            e._v10_att_file_stl = "obj" + std::to_string(i) + ".obj";
            e._v10_att_z_acf_prt_ref = static_cast<float>(10 + i);
            e._obj_flags = i << 3;  // shadow mode i, lighting Outside
            acf()._obja.push_back(e);
        }
    }
    std::vector<BTN_trace_row> rows_of(const std::string& kind, float y_lo = -1e9f, float y_hi = 1e9f) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind && r.y >= y_lo && r.y <= y_hi) out.push_back(r);
        return out;
    }
    static bool starts_with(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
    void (*saved_hook)(const std::string&) = nullptr;
    temp_folder dir;
};
}  // namespace

TEST_F(misc_objects, three_rows_and_the_cockpit_flags)
{
    add_entries(3);
    acf()._obja[1]._obj_flags = 2;  // Glass
    show();
    // The rows: the list's top is 768 - 55 = 713, each row 94 high (seven
    // whole rows in the view); y is the row's top minus 25.
    const float ys[3] = {688, 594, 500};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const float y = ys[r];
        std::vector<BTN_trace_row> buttons = rows_of("button", y + 4, y + 4);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].x, 75.0f) << "the attachment row at x 75";
        EXPECT_EQ(buttons[0].caption, "clear");
        std::vector<BTN_trace_row> text = rows_of("text", y, y);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].x, 670.0f);
        EXPECT_EQ(text[0].width, 300.0f);
        EXPECT_EQ(text[0].digits, 40);
        std::vector<BTN_trace_row> pops = rows_of("popup", y - 50, y - 30);
        const bool glass = r == 1;
        ASSERT_EQ(pops.size(), glass ? 1u : 2u);
        EXPECT_EQ(pops[0].x, 700.0f);
        EXPECT_EQ(pops[0].y, y - 30);
        EXPECT_TRUE(starts_with(pops[0].caption, "lighting | { Defines")) << pops[0].caption;
        EXPECT_NE(pops[0].caption.find("Outside-Inside-Glass"), std::string::npos);
        if (!glass) {
            EXPECT_EQ(pops[1].y, y - 50);
            EXPECT_TRUE(starts_with(pops[1].caption, "shadow mode | {"));
        }
        std::vector<BTN_trace_row> checks = rows_of("check", y - 50, y - 30);
        std::vector<std::string> want = {"| hi-res", "| pre-fill", "| use LOD", "| dim LIT"};
        std::vector<std::pair<float, float>> at = {{840, y - 30}, {840, y - 50}, {915, y - 30}, {915, y - 50}};
        if (glass) {
            want.erase(want.begin() + 1);
            at.erase(at.begin() + 1);
        }
        ASSERT_EQ(checks.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_TRUE(starts_with(checks[i].caption, want[i])) << checks[i].caption;
            EXPECT_EQ(checks[i].x, at[i].first);
            EXPECT_EQ(checks[i].y, at[i].second);
        }
        std::vector<BTN_trace_row> sprites = rows_of("sprite", y - 7, y + 13);
        std::vector<std::string> arrows;
        for (const BTN_trace_row& s : sprites) {
            arrows.push_back(s.caption);
            EXPECT_EQ(s.x, 40.0f);
            EXPECT_EQ(s.y, s.caption == "up" ? y + 13 : y - 7);
        }
        const std::vector<std::string> expected_arrows[3] = {{"down"}, {"up", "down"}, {"up"}};
        EXPECT_EQ(arrows, expected_arrows[r]);
    }
    // Below the list: the buttons and the cockpit object's flags, without a
    // hi-res box.
    std::vector<BTN_trace_row> b = rows_of("button", 25, 25);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].caption, "More Info");
    EXPECT_EQ(b[0].x, 140.0f);
    EXPECT_EQ(b[1].caption, "Add");
    EXPECT_EQ(b[1].x, 40.0f);
    std::vector<BTN_trace_row> cockpit;
    for (const BTN_trace_row& r : BTN_trace.rows)
        if ((r.kind == "popup" || r.kind == "check") && r.y <= 40) cockpit.push_back(r);
    const float spots[5][2] = {{700, 38}, {700, 18}, {840, 18}, {915, 38}, {915, 18}};
    ASSERT_EQ(cockpit.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cockpit[i].x, spots[i][0]);
        EXPECT_EQ(cockpit[i].y, spots[i][1]);
    }
    std::vector<BTN_trace_row> labels = rows_of("label");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].caption, "longitudinal, lateral, and vertical object attach arm");
    EXPECT_EQ(labels[0].x, 40.0f);
    EXPECT_EQ(labels[0].y, 725.0f);
    EXPECT_EQ(labels[1].x, 385.0f);
    EXPECT_EQ(labels[2].caption, "Cockpit Object:");
    EXPECT_EQ(labels[2].x, 550.0f);
    EXPECT_EQ(labels[2].width, 500.0f);
}

TEST_F(misc_objects, an_empty_list_keeps_add_more_info_and_the_cockpit)
{
    show();
    EXPECT_TRUE(rows_of("text").empty());
    EXPECT_TRUE(rows_of("sprite").empty());
    EXPECT_EQ(rows_of("button").size(), 2u);
    EXPECT_EQ(rows_of("popup").size(), 2u);
    // "Add" appends an entry with every flag 0 and no object.
    show(test_mouse{40, 25, 1, 1, 0});
    ASSERT_EQ(acf()._obja.size(), 1u);
    const acf_obja& e = acf()._obja[0];
    EXPECT_EQ(e._obj_flags, 0);
    EXPECT_EQ(e._v10_att_part, -1);
    EXPECT_TRUE(e._v10_att_file_stl.empty());
    EXPECT_EQ(e.obj.get(), nullptr);
    EXPECT_EQ(rows_of("text").size(), 0u) << "its row comes from the next frame on";
    show();
    EXPECT_EQ(rows_of("text").size(), 1u);
    // "More Info" opens the maker's page on attached objects.
    show(test_mouse{140, 25, 1, 1, 0});
    EXPECT_EQ(opened_page, "attached-objects");
}

TEST_F(misc_objects, arrows_exchange_rows_with_their_objects)
{
    add_entries(3);
    OBJ_obj* seat = obj_load(dir.path() + "Aircraft/Demo/objects/seat.obj", 0x40000, 2, 2, 0);
    OBJ_obj* yoke = obj_load(dir.path() + "Aircraft/Demo/objects/yoke.obj", 0x40000, 2, 2, 0);
    ASSERT_TRUE(seat && yoke);
    acf()._obja[1].obj.adopt(seat);
    acf()._obja[2].obj.adopt(yoke);
    // The up arrow of row 2 (its y is 500): rows 1 and 2 trade places.
    show(test_mouse{40, 500 + 13, 1, 1, 0});
    ASSERT_EQ(acf()._obja.size(), 3u);
    EXPECT_EQ(acf()._obja[1]._v10_att_file_stl, "obj2.obj");
    EXPECT_EQ(acf()._obja[1]._v10_att_z_acf_prt_ref, 12.0f);
    EXPECT_EQ(acf()._obja[1]._obj_flags, 2 << 3);
    EXPECT_EQ(acf()._obja[1].obj.get(), yoke);
    EXPECT_EQ(acf()._obja[2]._v10_att_file_stl, "obj1.obj");
    EXPECT_EQ(acf()._obja[2].obj.get(), seat);
    EXPECT_EQ(seat->ref_count, 1);
    EXPECT_EQ(yoke->ref_count, 1);
    EXPECT_EQ(calls.add_refs + calls.releases, 0) << "no count moves";
    // The down arrow of row 0 (y 688, the arrow at y - 7).
    show(test_mouse{40, 688 - 7, 1, 1, 0});
    EXPECT_EQ(acf()._obja[0]._v10_att_file_stl, "obj2.obj");
    EXPECT_EQ(acf()._obja[1]._v10_att_file_stl, "obj0.obj");
    // The pressed arrow shows as pressed; no press, no move.
    show(test_mouse{40, 300, 1, 1, 0});
    EXPECT_EQ(acf()._obja[0]._v10_att_file_stl, "obj2.obj");
}

TEST_F(misc_objects, browse_reload_and_delete_keep_the_references_balanced)
{
    add_entries(2);
    acf_obja& e = acf()._obja[0];
    e._v10_att_file_stl = "seat.obj";
    misc_object_reload(acf(), e);
    EXPECT_EQ(calls.path, dir.path() + "Aircraft/Demo/objects/seat.obj");
    EXPECT_EQ(calls.args[0], 0x40000);
    EXPECT_EQ(calls.args[1], 2);
    EXPECT_EQ(calls.args[2], 2);
    EXPECT_EQ(calls.args[3], 1) << "a reload";
    OBJ_obj* seat = e.obj.get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->ref_count, 1) << "the entry's reference only";

    // The same file again: the object is reloaded in place and still held once.
    misc_object_reload(acf(), e);
    EXPECT_EQ(calls.loads, 2);
    EXPECT_EQ(e.obj.get(), seat);
    EXPECT_EQ(seat->ref_count, 1);

    // Another entry with the same file shares it.
    acf_obja& f = acf()._obja[1];
    f._v10_att_file_stl = "seat.obj";
    misc_object_reload(acf(), f);
    EXPECT_EQ(seat->ref_count, 2);

    // Another file: the old object loses the entry's reference.
    e._v10_att_file_stl = "yoke.obj";
    misc_object_reload(acf(), e);
    OBJ_obj* yoke = e.obj.get();
    ASSERT_NE(yoke, nullptr);
    EXPECT_EQ(yoke->ref_count, 1);
    EXPECT_EQ(seat->ref_count, 1);

    // A file that cannot be loaded leaves no object and the name kept.
    f._v10_att_file_stl = "missing.obj";
    misc_object_reload(acf(), f);
    EXPECT_EQ(f.obj.get(), nullptr);
    EXPECT_EQ(f._v10_att_file_stl, "missing.obj");
    EXPECT_EQ(obj_registry_find(dir.path() + "Aircraft/Demo/objects/seat.obj"), nullptr) << "seat went away";

    // "clear" of row 0 deletes it and releases its object.
    const int releases = calls.releases;
    yoke->ref_count += 1;  // keep it alive to look at its count
    show(test_mouse{75, 688 + 4, 1, 1, 0});
    ASSERT_EQ(acf()._obja.size(), 1u);
    EXPECT_EQ(acf()._obja[0]._v10_att_file_stl, "missing.obj");
    EXPECT_EQ(calls.releases, releases + 1);
    EXPECT_EQ(yoke->ref_count, 1);
    obj_release(yoke);
    EXPECT_EQ(calls.loads, 5);
    EXPECT_EQ(4 + calls.add_refs - calls.releases, 0)
        << "every reference taken (four loads that found a file, and the added ones) was given back";
}

TEST_F(misc_objects, glass_hides_shadow_and_pre_fill_and_keeps_their_bits)
{
    add_entries(1);
    acf_obja& e = acf()._obja[0];
    e._obj_flags = (3 << 3) | (1 << 5) | (1 << 7);  // all views, pre-fill, dim LIT; Outside
    menu_bar::popup_result_owner = static_cast<int>((688 - 30) * 1024 + 700);
    menu_bar::popup_result_index = 2;
    show();
    EXPECT_EQ(e._obj_flags, 2 | (3 << 3) | (1 << 5) | (1 << 7));
    EXPECT_TRUE(rows_of("popup", 688 - 50, 688 - 50).empty()) << "hidden in the same frame";
    EXPECT_TRUE(rows_of("check", 688 - 50, 688 - 50).size() == 1u) << "only dim LIT is left on the lower line";
    // A box toggles only its own bit.
    show(test_mouse{915, 688 - 30, 1, 1, 0});
    EXPECT_EQ(e._obj_flags, 2 | (3 << 3) | (1 << 5) | (1 << 6) | (1 << 7));
    show(test_mouse{840, 688 - 30, 1, 1, 0});
    EXPECT_EQ(e._obj_flags, 2 | (1 << 2) | (3 << 3) | (1 << 5) | (1 << 6) | (1 << 7));
}

TEST_F(misc_objects, clear_deletes_its_row_and_a_swap_needs_both_rows)
{
    add_entries(3);
    acf_struct& a = acf();
    show(test_mouse{75, 688 + 4, 1, 1, 0});  // "clear" of row 0
    ASSERT_EQ(a._obja.size(), 2u);
    EXPECT_EQ(a._obja[0]._v10_att_file_stl, "obj1.obj");
    EXPECT_EQ(a._obja[1]._v10_att_file_stl, "obj2.obj");
    // A move whose rows are not both there (after a delete in the same
    // frame) changes nothing.
    for (auto rows : {std::pair<int, int>{1, 2}, {-1, 0}, {2, 1}, {1, 1}}) {
        swap_attached_objects(a, rows.first, rows.second);
        EXPECT_EQ(a._obja[0]._v10_att_file_stl, "obj1.obj");
        EXPECT_EQ(a._obja[1]._v10_att_file_stl, "obj2.obj");
    }
}

TEST_F(misc_objects, showing_keeps_every_value)
{
    add_entries(3);
    acf()._obja[0]._v10_att_part = 60;  // a part the aircraft does not have
    acf()._obja[1]._obj_flags = 3;      // a lighting value outside the list
    acf()._cockpit_obj_flags = 0xff;
    const std::vector<acf_obja> before = acf()._obja;
    for (int i = 0; i < 100; ++i) show();
    ASSERT_EQ(acf()._obja.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(acf()._obja[i]._v10_att_part, before[i]._v10_att_part);
        EXPECT_EQ(acf()._obja[i]._obj_flags, before[i]._obj_flags);
        EXPECT_EQ(acf()._obja[i]._v10_att_file_stl, before[i]._v10_att_file_stl);
    }
    EXPECT_EQ(acf()._cockpit_obj_flags, 0xff);
}

// A list of a thousand objects: each frame has the controls of the rows in
// view only, scrolling brings any row into view, and the last row, scrolled
// to, sits at the list's bottom and works.
TEST_F(misc_objects, a_long_list_has_the_rows_in_view_and_reaches_its_last)
{
    const int n = 1000;
    add_entries(n);
    const auto scroll = [&](int wheel, const test_mouse& m = test_mouse{-500, -500}) {
        BTN_trace.rows.clear();
        begin_test_frame(m);
        ui_mouse.wheel = wheel;
        draw_misc_objects_window(acf());
    };
    // The entries whose longitudinal arm field this frame has, in order.
    const auto fields = [&] {
        std::vector<int> v;
        const std::vector<acf_obja>& list = acf()._obja;
        for (const BTN_trace_row& r : rows_of("arm"))
            for (size_t i = 0; i < list.size(); ++i)
                if (r.value == &list[i]._v10_att_z_acf_prt_ref) v.push_back(static_cast<int>(i));
        return v;
    };
    const auto rows = [](int first, int end) {
        std::vector<int> v;
        for (int i = first; i < end; ++i) v.push_back(i);
        return v;
    };
    show();
    EXPECT_EQ(fields(), rows(0, 7)) << "seven whole rows of 94 points in the 658-point view";
    scroll(-(94 * 500 + 47));  // half of row 500 above the view, half of row 507 in it
    EXPECT_EQ(fields(), rows(500, 508));
    EXPECT_EQ(rows_of("sprite").size(), 16u);

    scroll(-10000000);
    ASSERT_EQ(fields(), rows(n - 7, n));
    const float last_y = 55 + 94 - 25;  // the view's bottom, one row up, less 25
    EXPECT_EQ(rows_of("text").back().y, last_y);
    std::vector<BTN_trace_row> arrows = rows_of("sprite", last_y - 7, last_y + 13);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].caption, "up");
    // Its up arrow trades it with the row above.
    scroll(0, test_mouse{40, last_y + 13, 1, 1, 0});
    EXPECT_EQ(acf()._obja[n - 2]._v10_att_file_stl, "obj999.obj");
    EXPECT_EQ(acf()._obja[n - 1]._v10_att_file_stl, "obj998.obj");
    // Its "clear" deletes it; the list, one shorter, still ends at the bottom.
    scroll(0, test_mouse{75, last_y + 4, 1, 1, 0});
    ASSERT_EQ(acf()._obja.size(), static_cast<size_t>(n - 1));
    scroll(0);
    EXPECT_EQ(fields(), rows(n - 8, n - 1));
    scroll(10000000);  // back to the top
    EXPECT_EQ(fields(), rows(0, 7));
}
