// The event router over trees of recording widgets: every call a widget
// gets is written to one log, so each test states the exact sequence of
// calls a few frames of mouse input must produce.
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_test_fixture.h"
#include "gui/gui_widget.h"

namespace {
using call_log = std::vector<std::string>;

// The order is left, bottom, right, top, the same as the braces that build a gui_rect, so {10, 10,
// 90, 90} becomes "10,10,90,90". Expected draw entries are compared as whole strings, so a change
// to this format must be matched in them.
std::string rect_text(const gui_rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.bottom) + "," + std::to_string(r.right) + "," +
           std::to_string(r.top);
}

// Writes to the same log as the widgets, so a test can check where accepted, refused and finished
// fall between the widget calls. Drawing is counted instead of logged because it repeats from
// frame to frame.
class recording_payload : public gui_drag_data {
public:
    explicit recording_payload(call_log* calls) : log(calls) {}
    void accepted() override { log->push_back("payload.accepted"); }
    void refused() override { log->push_back("payload.refused"); }
    void draw_drag(int, int, int accepted_now) override
    {
        ++draws;
        last_accepted = accepted_now;
    }
    void finished() override { log->push_back("payload.finished"); }
    call_log* log;
    int draws = 0;
    int last_accepted = -1;
};

// A widget placed at a fixed rectangle (its parent's child_bounds hands
// each child its own place) that records every call.
class recorder : public gui_widget {
public:
    recorder(const std::string& widget_name, const gui_rect& where, call_log* calls, gui_widget* parent_widget)
        : gui_widget(parent_widget), name(widget_name), place(where), log(calls)
    {
    }
    // Makes a tree's top widget, which has no parent and so is given the skin directly. The other
    // constructor passes a parent on instead.
    recorder(const std::string& widget_name, const gui_rect& where, call_log* calls)
        : gui_widget(skin_table), name(widget_name), place(where), log(calls)
    {
    }

    void note(const std::string& what) { log->push_back(name + "." + what); }
    void draw(const gui_rect& bounds, const gui_rect& clip) override
    {
        note("draw " + rect_text(bounds) + " clip " + rect_text(clip));
    }
    int mouse_down(const gui_rect&, int x, int y, int button) override
    {
        note("mouse_down " + std::to_string(x) + "," + std::to_string(y) + " b" + std::to_string(button));
        // The drag starts while the router is still inside the press. It then takes precedence
        // over takes_press: even when 1 is returned, the router ends the frame with drag_data set
        // and no captured widget.
        if (drag_payload) gui_start_drag(drag_payload);
        return takes_press;
    }
    void mouse_drag(const gui_rect&, int x, int y, int) override
    {
        note("mouse_drag " + std::to_string(x) + "," + std::to_string(y));
    }
    void mouse_up(const gui_rect&, int x, int y, int) override
    {
        note("mouse_up " + std::to_string(x) + "," + std::to_string(y));
    }
    int hover(const gui_rect&, int, int) override
    {
        note("hover");
        return hover_answer;
    }
    int mouse_wheel(const gui_rect&, int, int, int notches) override
    {
        note("wheel " + std::to_string(notches));
        return wheel_answer;
    }
    void desired_size(int* w, int* h) override
    {
        *w = place.right - place.left;
        *h = place.top - place.bottom;
    }
    // Entering and moving over give the same answer. The router goes on calling drag_over after a
    // refusal, so a refusing widget still records it; the answer decides between drop and
    // drag_leave at the release.
    int drag_enter(const gui_rect&, int, int, gui_drag_data*) override
    {
        note("drag_enter");
        return accepts_drop;
    }
    int drag_over(const gui_rect&, int, int, gui_drag_data*) override
    {
        note("drag_over");
        return accepts_drop;
    }
    void drag_leave(const gui_rect&, int, int, gui_drag_data*) override { note("drag_leave"); }
    int drop(const gui_rect&, int, int, gui_drag_data*) override
    {
        note("drop");
        return takes_drop;
    }
    // Places are absolute, not relative to the parent, so the bounds passed in are ignored. The
    // cast requires all children of a recorder to be recorders too.
    void child_bounds(const gui_rect&, int index, gui_rect* out) override
    {
        *out = static_cast<recorder*>(children[index])->place;
    }
    // Appending fixes the index that child_bounds and click use, and with it the order in which
    // children are asked and drawn.
    void add_child(gui_widget* child) override { children.push_back(child); }
    void focus_lost() override {}
    gui_widget* click(const gui_rect& bounds, int x, int y, int button) override
    {
        // With pass_through set, the first child in index order that returns a taker wins. The
        // container itself is never offered the press, so nothing is logged for it and a press
        // nobody takes yields null.
        if (!pass_through) return gui_widget::click(bounds, x, y, button);
        // A container that lets its children take presses outside itself.
        for (int i = 0; i < static_cast<int>(children.size()); ++i) {
            gui_rect cb;
            child_bounds(bounds, i, &cb);
            if (gui_widget* taker = children[i]->click(cb, x, y, button)) return taker;
        }
        return nullptr;
    }

    std::string name;
    gui_rect place;
    call_log* log;
    // The answers all start at 0, so a new recorder refuses whatever it is offered and a test
    // switches on just what it needs.
    int takes_press = 0;
    int hover_answer = 0;
    int wheel_answer = 0;
    int accepts_drop = 0;
    int takes_drop = 0;
    int pass_through = 0;
    // Not owned. Tests point it at a local payload, so it must be cleared before that payload goes
    // if the widget is to be pressed again.
    gui_drag_data* drag_payload = nullptr;
};

// Two children lie side by side in a 200 x 200 root, with a gap from x = 90 to 110 and free space
// above y = 90, so (100, 100) hits the root alone. The root declared here hides the base fixture's
// folder of the same name.
class gui_router : public skin_canvas_test {
protected:
    void SetUp() override
    {
        skin_canvas_test::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // The mouse state and the current router are globals shared by all tests. Clearing them
        // keeps a button or router left by one test out of the next.
        ui_mouse = ui_mouse_t{};
        widget_router_current = nullptr;
        root = std::make_unique<recorder>("root", gui_rect{0, 0, 200, 200}, &log);
        // Construction order matters: the parent must exist first, and a comes before b in the
        // root's children, which the expected draw order depends on.
        a = std::make_unique<recorder>("a", gui_rect{10, 10, 90, 90}, &log, root.get());
        b = std::make_unique<recorder>("b", gui_rect{110, 10, 190, 90}, &log, root.get());
        router.init_rect(root.get(), {0, 0, 200, 200});
    }
    // One frame of left-button input at (x, y).
    enum { none = 0, press = 1, held = 2, release = 4 };
    // Sets the whole left-button state and the wheel anew, so nothing carries over from the
    // previous frame. An ordinary press is press | held; press | release without held is a tap
    // that fits in one frame.
    void frame(float x, float y, int what, int wheel = 0)
    {
        ui_mouse.x = x;
        ui_mouse.y = y;
        ui_mouse.pressed[0] = (what & press) != 0;
        ui_mouse.released[0] = (what & release) != 0;
        ui_mouse.held[0] = (what & held) != 0;
        ui_mouse.wheel = wheel;
        router.do_frame();
    }
    // The log without draw and hover calls, emptied.
    call_log events()
    {
        // The filter looks for ".draw", which does not match "mouse_drag" or "drag_enter". The
        // dropped entries are cleared as well, so each call reports just what happened since the
        // last one.
        call_log out;
        for (const std::string& s : log)
            if (s.find(".draw") == std::string::npos && s.find(".hover") == std::string::npos) out.push_back(s);
        log.clear();
        return out;
    }

    // Declared before the widgets and the router so that it is destroyed after them, since the
    // widgets keep a pointer to it.
    call_log log;
    std::unique_ptr<recorder> root, a, b;
    gui_event_router router;
};

TEST_F(gui_router, PressOutsideEveryChildThatTheRootRefusesCapturesNothing)
{
    frame(100, 100, press | held);
    EXPECT_EQ(router.captured, nullptr);
    EXPECT_EQ(events(), (call_log{"root.mouse_down 100,100 b0"}));
    // After a refused press, moving with the button down and letting go must reach no widget, the
    // root included.
    frame(105, 100, held);
    frame(105, 100, release);
    EXPECT_EQ(events(), call_log{});
}

TEST_F(gui_router, CapturedWidgetGetsEveryDragAndExactlyOneRelease)
{
    a->takes_press = 1;
    // Fractions are cut off, not rounded: 20.7 arrives as 20.
    frame(20.7f, 30.2f, press | held);
    EXPECT_EQ(router.captured, a.get());
    // Dragged far outside itself and outside the root, it still gets the drags.
    frame(150, 30, held);
    frame(300, -40, held);
    frame(300, -40, release);
    // One more idle frame shows that the release is not delivered twice.
    frame(300, -40, none);
    EXPECT_EQ(events(), (call_log{"a.mouse_down 20,30 b0", "a.mouse_drag 150,30", "a.mouse_drag 300,-40",
                                  "a.mouse_up 300,-40"}));
    EXPECT_EQ(router.captured, nullptr);
}

TEST_F(gui_router, QuickTapInOneFrameStillEndsWithTheRelease)
{
    a->takes_press = 1;
    frame(20, 30, press | release);
    EXPECT_EQ(events(), (call_log{"a.mouse_down 20,30 b0", "a.mouse_up 20,30"}));
    EXPECT_EQ(router.captured, nullptr);
}

// A press whose release another screen took (an alert shown from the press
// runs its own frames, and answered with a key the main window never sees
// the button come up): the captured widget gets its one mouse_up on the
// next frame without the button held, and nothing more after.
TEST_F(gui_router, ACaptureWhoseReleaseWentElsewhereEndsOnTheNextFrame)
{
    a->takes_press = 1;
    frame(20, 30, press | held);
    frame(25, 30, held);
    // The modal screen's frames: the release happened there.
    frame(120, 150, none);
    // The late mouse_up carries the current mouse position, 120,150, not that of the last drag.
    // The press that follows lies above both children, so it goes to the root as a fresh one.
    EXPECT_EQ(router.captured, nullptr);
    frame(120, 150, none);
    frame(130, 150, press | held);
    EXPECT_EQ(events(), (call_log{"a.mouse_down 20,30 b0", "a.mouse_drag 25,30", "a.mouse_up 120,150",
                                  "root.mouse_down 130,150 b0"}));
}

// How a drag started by a's press ends over b: b accepting and taking the
// drop, accepting but then refusing it, refusing to enter, and a release
// outside every widget.
TEST_F(gui_router, DragAndDropEndsAsTheTargetAnswers)
{
    struct drag_case {
        const char* what;
        int accepts, takes;
        float release_x;
        call_log ending;
    };
    const drag_case cases[] = {
        {"accepted and taken", 1, 1, 150, {"b.drop", "payload.accepted", "payload.finished"}},
        {"accepted, then not taken", 1, 0, 150, {"b.drop", "payload.refused", "payload.finished"}},
        {"refused", 0, 0, 150, {"b.drag_leave", "payload.finished"}},
        {"released outside the root", 1, 1, 250, {"b.drag_leave", "payload.finished"}},
    };
    for (const drag_case& c : cases) {
        SCOPED_TRACE(c.what);
        recording_payload payload(&log);
        a->takes_press = 1;
        a->drag_payload = &payload;
        b->accepts_drop = c.accepts;
        b->takes_drop = c.takes;
        frame(20, 30, press | held);
        EXPECT_EQ(router.captured, nullptr);
        EXPECT_EQ(router.drag_data, &payload);
        // The first frame over b gives drag_enter and the next two give drag_over. The release
        // frame adds no further drag_over.
        frame(150, 30, held);
        frame(152, 30, held);
        frame(154, 30, held);
        // Moves out of the root while the button is still down, so the release finds no target.
        // The payload is then told neither accepted nor refused, just finished.
        if (c.release_x > 200) frame(c.release_x, 30, held);
        frame(c.release_x, 30, release);
        call_log expected{"a.mouse_down 20,30 b0", "b.drag_enter", "b.drag_over", "b.drag_over"};
        expected.insert(expected.end(), c.ending.begin(), c.ending.end());
        EXPECT_EQ(events(), expected);
        EXPECT_EQ(router.drag_data, nullptr);
        EXPECT_EQ(router.drop_target, nullptr);
        // Drawn at the mouse every frame of the drag, with the target's answer.
        EXPECT_EQ(payload.draws, c.release_x > 200 ? 5 : 4);
        // The payload dies at the end of this pass, and a must not keep pointing at it.
        a->drag_payload = nullptr;
    }
}

TEST_F(gui_router, MovingBetweenTargetsLeavesTheOldOne)
{
    recording_payload payload(&log);
    a->takes_press = 1;
    a->drag_payload = &payload;
    frame(20, 30, press | held);
    // Each target gets a single frame, so no drag_over appears, and the old target is left before
    // the new one is entered. The widget that started the drag is an ordinary target when the
    // mouse returns to it.
    frame(150, 30, held);  // b (refuses)
    frame(100, 100, held); // the root itself
    frame(20, 30, held);   // a
    frame(20, 30, release);
    EXPECT_EQ(events(), (call_log{"a.mouse_down 20,30 b0", "b.drag_enter", "b.drag_leave", "root.drag_enter",
                                  "root.drag_leave", "a.drag_enter", "a.drag_leave", "payload.finished"}));
}

TEST_F(gui_router, OnlyTheFirstRouterOfAFrameSeesTheWheel)
{
    auto other = std::make_unique<recorder>("other", gui_rect{0, 0, 200, 200}, &log);
    other->wheel_answer = 1;
    gui_event_router second;
    second.init_rect(other.get(), {0, 0, 200, 200});
    b->wheel_answer = 1;
    frame(150, 30, none, 2);
    // Called directly, because frame() would set the wheel again. The first router has already
    // zeroed it, so other records nothing although it would answer 1.
    second.do_frame();
    EXPECT_EQ(events(), (call_log{"b.wheel 2"}));
    EXPECT_EQ(ui_mouse.wheel, 0);
    // Nobody consumes it: children first, then the root; still cleared.
    b->wheel_answer = 0;
    frame(150, 30, none, -1);
    EXPECT_EQ(events(), (call_log{"b.wheel -1", "root.wheel -1"}));
    EXPECT_EQ(ui_mouse.wheel, 0);
}

TEST_F(gui_router, ChildrenDrawUnderTheirParentFirstChildLastInsideTheirClip)
{
    // The widget gets its full rectangle as bounds, while its clip is cut to its parent's: 80..120
    // against 10..90 leaves 80..90 on both axes.
    gui_rect place_c{80, 80, 120, 120};  // a child of a reaching outside it
    recorder c("c", place_c, &log, a.get());
    frame(0, 0, none);
    call_log draws;
    for (const std::string& s : log)
        if (s.find(".draw") != std::string::npos) draws.push_back(s);
    EXPECT_EQ(draws, (call_log{"root.draw 0,0,200,200 clip 0,0,200,200", "b.draw 110,10,190,90 clip 110,10,190,90",
                               "a.draw 10,10,90,90 clip 10,10,90,90", "c.draw 80,80,120,120 clip 80,80,90,90"}));
}

TEST_F(gui_router, ChildOutsideItsParentsClipIsNotDrawnButTakesAPress)
{
    root->pass_through = 1;
    // Shrinks the root's area to 100 x 100, which puts the child at 150..190 wholly outside the
    // clip. pass_through is what still lets the press at (160, 170) reach it.
    router.init_rect(root.get(), {0, 0, 100, 100});
    recorder far("far", gui_rect{150, 150, 190, 190}, &log, root.get());
    far.takes_press = 1;
    frame(160, 170, press | held);
    for (const std::string& s : log) EXPECT_EQ(s.find("far.draw"), std::string::npos) << s;
    EXPECT_EQ(router.captured, &far);
    log.clear();
    frame(160, 170, release);
    EXPECT_EQ(events(), (call_log{"far.mouse_up 160,170"}));
}

TEST_F(gui_router, HoverStopsAtTheFirstWidgetThatAnswers)
{
    a->hover_answer = 1;
    frame(20, 30, none);
    call_log hovers;
    for (const std::string& s : log)
        if (s.find(".hover") != std::string::npos) hovers.push_back(s);
    // The child is asked before its parent, and its answer of 1 keeps the root from being asked at
    // all.
    EXPECT_EQ(hovers, (call_log{"a.hover"}));
    EXPECT_EQ(router.hover_target(root.get(), router.bounds, 100, 100), nullptr);
    EXPECT_EQ(router.hover_target(root.get(), router.bounds, 200, 100), nullptr);  // right edge is outside
}

TEST_F(gui_router, WidgetBoundsFollowTheTree)
{
    recorder c("c", gui_rect{20, 20, 40, 40}, &log, a.get());
    gui_rect out;
    router.widget_bounds(root.get(), &out);
    EXPECT_EQ(out, (gui_rect{0, 0, 200, 200}));
    router.widget_bounds(&c, &out);
    // The child's place is not shifted by its parent's corner at (10, 10), because child_bounds
    // hands out absolute rectangles.
    EXPECT_EQ(out, (gui_rect{20, 20, 40, 40}));
    EXPECT_EQ(c.skin, skin_table);
}

TEST_F(gui_router, RouterWithoutRootDispatchesNothingAndClearsTheWheel)
{
    gui_event_router empty;
    empty.init(nullptr);
    EXPECT_EQ(empty.bounds, (gui_rect{0, 0, window_record.client_w, window_record.client_h - 18}));
    // A press and a wheel turn are both pending, so the checks below show that the missing root,
    // not a lack of input, keeps the router idle.
    ui_mouse.pressed[0] = 1;
    ui_mouse.wheel = 3;
    empty.do_frame();
    EXPECT_EQ(ui_mouse.wheel, 0);
    EXPECT_EQ(empty.captured, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(gui_router, DragStartedOutsideAPressEndsAtOnce)
{
    recording_payload payload(&log);
    // No frame has run, so no press is being handled that could carry the drag. The payload still
    // gets its finished call, without accepted or refused before it.
    gui_start_drag(&payload);
    EXPECT_EQ(events(), (call_log{"payload.finished"}));
}
}  // namespace
