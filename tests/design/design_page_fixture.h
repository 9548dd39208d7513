// A fixture for drawing one design page in a real context: a fresh
// aircraft in slot 0, the control trace on, and helpers to read the trace
// and to give a control this frame's input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "design/design_frame.h"
#include "gui/butn_test_frame.h"

class design_page : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        window_record.content_w = 1024;
        window_record.content_h = 768;
        layout_top = 32;
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }

    // The page drawn for one frame with the mouse far away; the trace holds
    // only this frame's controls.
    void idle(const std::function<void()>& draw)
    {
        BTN_trace.rows.clear();
        begin_idle_frame();
        draw();
    }
    // A press and release at (x, y) in one frame.
    void tap(const std::function<void()>& draw, float x, float y)
    {
        BTN_trace.rows.clear();
        begin_test_frame(test_mouse{x, y, 1, 1});
        draw();
    }
    // The pop-up at (x, y) hands over entry index in the next frame drawn.
    static void pick(float x, float y, int index)
    {
        menu_bar::popup_result_owner = static_cast<int>(y * 1024 + x);
        menu_bar::popup_result_index = index;
    }
    // Focuses the numeric field at (x, y) on cell `cell`, then types keys in
    // a third frame.
    void type(const std::function<void()>& draw, float x, float y, int cell, const std::string& keys)
    {
        begin_test_frame(test_mouse{x + 10.0f * cell + 5, y + 3, 1});
        draw();
        begin_idle_frame();
        draw();
        for (char c : keys) BTN_key_to_focus(c, c, 8);
        idle(draw);
    }

    std::vector<BTN_trace_row> rows_of(const std::string& kind) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    // The traced control bound to value (the first), or null.
    const BTN_trace_row* row_of(const void* value) const
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.value == value) return &r;
        return nullptr;
    }

    // One expected control: kind, position, digits.decimals, range (lo > hi
    // skips the range) and caption.
    struct expected {
        const void* value;
        const char* kind;
        float x, y;
        int digits, decimals;
        float lo, hi;
        std::string caption;
    };
    // An empty expected caption is not compared.
    void expect_controls(const std::vector<expected>& want, bool = true) const
    {
        for (const expected& e : want) {
            SCOPED_TRACE(e.caption.substr(0, 40) + " at " + std::to_string(e.x) + "," + std::to_string(e.y));
            const BTN_trace_row* r = row_of(e.value);
            ASSERT_NE(r, nullptr) << "not drawn";
            EXPECT_EQ(r->kind, e.kind);
            EXPECT_EQ(r->x, e.x);
            EXPECT_EQ(r->y, e.y);
            EXPECT_EQ(r->digits, e.digits);
            EXPECT_EQ(r->decimals, e.decimals);
            if (e.lo <= e.hi) {
                EXPECT_FLOAT_EQ(r->lo, e.lo);
                EXPECT_FLOAT_EQ(r->hi, e.hi);
            }
            if (!e.caption.empty()) {
                EXPECT_EQ(r->caption, e.caption);
            }
        }
    }
};
