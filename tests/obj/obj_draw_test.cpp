// Drawing objects: the level of detail and its fade, the key tables, the
// command interpreter's visibility, enables and matrix stack, the sweep of
// "_move_cons", lights queued by the walk, and a textured object on pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "obj/light_fixture.h"

namespace {

// Draws small objects built in memory and reads the effects back from counters, light queues, GL
// state and pixels. The fixture builds an object with its LODs and one triangle, the tests put
// command lists, animation records and lights into it, and obj_draw or obj_draw_lights walks them.
// Commands refer to records and lights by index, so these must be added before the draw. Counters
// and light queues add up over draws, so tests compare differences or reset the queues first. The
// last test takes the long way, from a file and a picture to the window.
class obj_draw_test : public light_draw_test {
protected:
    // An object of hand-made LODs (far distances; negative for an open LOD)
    // whose pool holds one triangle in front of the camera.
    OBJ_obj* hand_object(std::initializer_list<float> fars)
    {
        OBJ_obj* o = new OBJ_obj;
        // The list owns the object from here on; TearDown deletes it, also after a failed
        // assertion.
        owned.push_back(o);
        geo_pool_init(&o->geo);
        const float v[3][8] = {{-1, -1, 0, 0, 0, 1, 0, 0}, {1, -1, 0, 0, 0, 1, 1, 0}, {0, 1, 0, 0, 0, 1, 0.5f, 1}};
        for (const auto& p : v) geo_pool_add_vertex(&o->geo, p);
        o->geo.indices = {0, 1, 2};
        o->tex_day = tman_get(tman_slot_blank_gray);
        // Points at the link to fill next, first the object's own and then that of the newest LOD,
        // so the list keeps the order of the arguments.
        obj_lod** tail = &o->lods;
        // The far distance is stored squared, 100 as 10000. An open LOD must keep its minus sign,
        // which squaring would lose: -1 would become a far distance of 1.
        for (float far : fars) {
            *tail = new obj_lod;
            (*tail)->far_sq = far < 0 ? -1.0f : far * far;
            tail = &(*tail)->next;
        }
        return o;
    }
    // Fills just the first two integers. Their meaning depends on the type: first index and count
    // for a draw, the record's index for hide, show and rotate.
    static obj_cmd cmd(int type, int a = 0, int b = 0)
    {
        obj_cmd c;
        c.type = type;
        c.set_i(0, a);
        c.set_i(1, b);
        return c;
    }
    // An animation record whose value range is lo .. hi.
    static int add_range(OBJ_obj* o, double lo, double hi)
    {
        obj_anim a;
        a.range_lo = lo;
        a.range_hi = hi;
        o->anims.push_back(a);
        // The new record's index, which is what a hide or show command takes as its first integer.
        return static_cast<int>(o->anims.size()) - 1;
    }
    // A billboard light at the origin of the object. Tests that need another place set it in the
    // words afterwards.
    static light_rec static_light()
    {
        light_rec r;
        r.kind = light_billboard;
        r.word[4] = r.word[5] = r.word[6] = 1;
        r.word[10] = 1;
        r.word[12] = 0.5f;
        r.word[13] = 1;
        r.word[14] = 1024;
        return r;
    }
    // Gives the same figure on both paths: the stream's count with GLSL, otherwise the array's
    // floats divided by the 14 that make up a vertex. One billboard adds 4 vertices.
    int queued_vertices()
    {
        return OGL_caps.glsl_avail ? vbo_stream_count(&billboard_stream)
                                   : static_cast<int>(sw_billboard_array.size() / 14);
    }
    void TearDown() override
    {
        // The objects were made with plain new and no registry releases them, so they are deleted
        // here, before the base fixture ends.
        for (OBJ_obj* o : owned) delete o;
        owned.clear();
        light_draw_test::TearDown();
    }
    std::vector<OBJ_obj*> owned;
};

// Covers the choice of a LOD by squared distance, the static lights that are queued whether or not
// a LOD is in range, and the separate light pass.
TEST_F(obj_draw_test, LevelOfDetailFollowsTheDistanceAndStaticLightsOutliveIt)
{
    OBJ_obj* one = hand_object({100});
    OBJ_obj* two = hand_object({100, 1000});
    two->lights.push_back(static_light());
    two->lights.push_back(static_light());
    two->static_light_idx = {0, 1};
    // The argument is a square, so 1e12 stands for a distance of 1000000, far past the LOD's 100.
    EXPECT_EQ(obj_choose_lod(one, 1e12f), one->lods) << "a single LOD shows at any distance";
    // The far distance still belongs to its LOD: 100 gives the first, 100.5 the second, 1000 the
    // second again and 1001 none.
    const struct {
        float distance;
        int lod;  // -1 none
    } table[] = {{0, 0}, {100, 0}, {100.5f, 1}, {500, 1}, {1000, 1}, {1001, -1}};
    for (const auto& row : table) {
        obj_lod* l = obj_choose_lod(two, row.distance * row.distance);
        EXPECT_EQ(l, row.lod < 0 ? nullptr : (row.lod == 0 ? two->lods : two->lods->next)) << row.distance;
    }

    // Beyond the last LOD: nothing drawn, the static lights queued in one
    // run when lights are on.
    EXPECT_EQ(obj_draw(two, nullptr, 0, 0, -1001, 0, 0, 0, 0, 0, &camera), 0);
    // The argument before the camera switches the lights; with 0 nothing is queued.
    EXPECT_EQ(queued_vertices(), 0);
    EXPECT_EQ(obj_draw(two, nullptr, 0, 0, -1001, 0, 0, 0, 0, 1, &camera), 0);
    // Two static lights of 4 vertices each, though the return value 0 says that no LOD was drawn.
    EXPECT_EQ(queued_vertices(), 8);
    reset_light_queues();
    const float batches = object_num_batches.value;
    // At distance 500 the second LOD is chosen, so the commands go there; its single draw must add
    // one batch.
    two->lods->next->cmds = {cmd(cmd_bind_object), cmd(cmd_setup_tris), cmd(cmd_draw_tris, 0, 3)};
    EXPECT_EQ(obj_draw(two, nullptr, 0, 0, -500, 0, 0, 0, 0, 1, &camera), 1);
    EXPECT_EQ(object_num_batches.value, batches + 1);
    // Still 8 after the reset: a LOD in range neither drops the static lights nor queues them
    // twice.
    EXPECT_EQ(queued_vertices(), 8);
    EXPECT_EQ(obj_draw(one, nullptr, 0, 0, -1e5f, 0, 0, 0, 0, 0, &camera), 1);

    // The light pass beyond the last LOD queues only the enabled kinds.
    reset_light_queues();
    // One switch for each light kind, indexed by the kind's number.
    int enables[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The light pass returns 1 here even with nothing queued, unlike obj_draw beyond the last LOD.
    EXPECT_EQ(obj_draw_lights(two, nullptr, 0, 0, -1001, 0, 0, 0, enables, &camera), 1);
    EXPECT_EQ(queued_vertices(), 0);
    enables[light_billboard] = 1;
    EXPECT_EQ(obj_draw_lights(two, nullptr, 0, 0, -1001, 0, 0, 0, enables, &camera), 1);
    EXPECT_EQ(queued_vertices(), 8);
    EXPECT_EQ(obj_draw_lights(one, nullptr, 0, 0, -1001, 0, 0, 0, enables, &camera), 1);
}

// The pair turns a distance d into a fade u * d + v. With the start ratio 0.6 and a far distance
// of 1000, u is 1 / (1000 - 600) = 0.0025 and v is -600 / 400 = -1.5, which gives 0 at 600 and 1
// at 1000. An open last LOD or the no_faded_lod flag gives 0 and 0.
TEST_F(obj_draw_test, FadeCoordinatesComeFromTheLastLod)
{
    const struct {
        std::initializer_list<float> fars;
        uint32_t flags;
        float u, v;
    } table[] = {{{1000}, 0, 0.0025f, -1.5f},
                 {{100, 1000}, 0, 0.0025f, -1.5f},
                 {{1000}, no_faded_lod, 0, 0},
                 {{100, -1}, 0, 0, 0},
                 {{-1}, 0, 0, 0}};
    for (const auto& row : table) {
        OBJ_obj* o = hand_object(row.fars);
        o->flags = row.flags;
        // Starts as NaN, so a value the function fails to write cannot pass by chance.
        float fade[2] = {NAN, NAN};
        obj_lod_fade(o, fade);
        EXPECT_FLOAT_EQ(fade[0], row.u);
        EXPECT_FLOAT_EQ(fade[1], row.v);
    }
    // The drawn object hands them to unit 7.
    OBJ_obj* o = hand_object({100, 1000});
    obj_draw(o, o->lods, 0, 0, -5, 0, 0, 0, 0, 0, &camera);
    // GL reports the current coordinates of the active unit, so unit 7 must be selected for the
    // query and unit 0 put back afterwards.
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE7);
    GLfloat st[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
    OGL_multitex_procs.glActiveTextureARB(GL_TEXTURE0);
    EXPECT_FLOAT_EQ(st[0], 0.0025f);
    EXPECT_FLOAT_EQ(st[1], -1.5f);
}

// Outside the keys the nearest segment is carried on: with keys (0, 10) and (4, 30) the slope is
// 5, so 6 gives 40 and -2 gives 0. Two keys at the same place give the middle of their values, 20,
// rather than a division by zero. A single key holds its value everywhere, and an empty table
// gives 0.
TEST_F(obj_draw_test, KeyTablesInterpolateAndExtrapolate)
{
    const anim_keys three = {{0, 0}, {10, 90}, {20, 90}};
    const anim_keys two = {{0, 10}, {4, 30}};
    const anim_keys same = {{2, 10}, {2, 30}};
    const anim_keys one = {{3, 7}};
    const anim_keys none;
    const struct {
        const anim_keys* keys;
        float x, out;
    } table[] = {{&three, 5, 45},  {&three, 15, 90}, {&three, -5, -45}, {&three, 10, 90}, {&three, 25, 90},
                 {&three, 0, 0},   {&two, 2, 20},    {&two, 6, 40},     {&two, -2, 0},    {&same, 9, 20},
                 {&one, -100, 7},  {&none, 5, 0}};
    for (const auto& row : table) EXPECT_FLOAT_EQ(anim_key_interp(*row.keys, row.x), row.out) << row.x;
    // Minimum and maximum are those of the key positions, not of the values: 20 here, although the
    // values reach 90.
    EXPECT_FLOAT_EQ(anim_key_min(three), 0);
    EXPECT_FLOAT_EQ(anim_key_max(three), 20);
    EXPECT_FLOAT_EQ(anim_key_min(none), 0);
    EXPECT_FLOAT_EQ(anim_key_max(none), 0);
}

// Which of three draws happen after a list of visibility commands: the
// counter "object/num_batces" counts the draw calls.
TEST_F(obj_draw_test, HideShowPopAndDrawEnableDecideWhatIsDrawn)
{
    OBJ_obj* o = hand_object({-1});
    // The dataref reads 0 in these tests, so -1 .. 1 makes a hide or show take effect and 2 .. 3
    // makes it do nothing.
    const int holds0 = add_range(o, -1, 1);
    const int misses0 = add_range(o, 2, 3);
    const obj_cmd draw = cmd(cmd_draw_tris, 0, 3);
    // A pop brings back the visibility saved by its push, in both directions: a hide inside is
    // undone, and a show inside does not last. Draw enable is a second switch beside it, off at -1
    // and on at 0, and a draw needs both. Record 99 does not exist, so that hide is skipped.
    const struct {
        const char* what;
        std::vector<obj_cmd> cmds;
        int draws;
    } table[] = {
        {"plain", {draw, draw, draw}, 3},
        {"hide holding 0", {cmd(cmd_hide, holds0), draw, draw}, 0},
        {"hide missing 0", {cmd(cmd_hide, misses0), draw, draw}, 2},
        {"hide then show holding 0", {cmd(cmd_hide, holds0), draw, cmd(cmd_show, holds0), draw}, 1},
        {"hide then show missing 0", {cmd(cmd_hide, holds0), draw, cmd(cmd_show, misses0), draw}, 0},
        {"hide inside a push, then pop",
         {cmd(cmd_push), cmd(cmd_hide, holds0), draw, cmd(cmd_pop), draw, draw},
         2},
        {"hidden before the push stays hidden after the pop",
         {cmd(cmd_hide, holds0), cmd(cmd_push), cmd(cmd_show, holds0), draw, cmd(cmd_pop), draw},
         1},
        {"draw disabled until enabled", {cmd(cmd_draw_enable, -1), draw, draw, cmd(cmd_draw_enable, 0), draw}, 1},
        {"show does not override a disable", {cmd(cmd_draw_enable, -1), cmd(cmd_show, holds0), draw}, 0},
        {"animation index out of range ignored", {cmd(cmd_hide, 99), draw}, 1},
    };
    for (const auto& row : table) {
        // Shader and vertex setup come first in every list, so the rows differ in visibility
        // alone.
        o->lods->cmds = {cmd(cmd_bind_object), cmd(cmd_setup_tris)};
        o->lods->cmds.insert(o->lods->cmds.end(), row.cmds.begin(), row.cmds.end());
        // The counters keep running from row to row, so only the growth during this draw is
        // compared.
        const float before = object_num_batches.value;
        const float cmds_before = object_num_cmds.value;
        ASSERT_EQ(obj_draw(o, nullptr, 0, 0, -5, 0, 0, 0, 0, 0, &camera), 1);
        EXPECT_EQ(object_num_batches.value - before, row.draws) << row.what;
        // Commands count even while hidden: the total is the whole list, including the two added
        // in front.
        EXPECT_EQ(object_num_cmds.value - cmds_before, static_cast<float>(o->lods->cmds.size())) << row.what;
    }
    // GL holds an error until it is asked for, so one query covers all the rows.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(obj_draw_test, TheMatrixStackIsBalancedWhateverTheList)
{
    OBJ_obj* o = hand_object({-1});
    // Pops without a push, pushes without a pop, and a push after a surplus pop. The first must
    // not remove the caller's matrix, the second must be undone when the draw ends.
    const std::vector<std::vector<obj_cmd>> lists = {
        {cmd(cmd_push), cmd(cmd_pop), cmd(cmd_pop)},
        {cmd(cmd_pop)},
        {cmd(cmd_push), cmd(cmd_push)},
        {cmd(cmd_push), cmd(cmd_pop), cmd(cmd_pop), cmd(cmd_push)},
    };
    GLint depth_before = 0, depth_after = 0;
    GLfloat mv_before[16], mv_after[16];
    for (const auto& list : lists) {
        o->lods->cmds = list;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_before);
        glGetFloatv(GL_MODELVIEW_MATRIX, mv_before);
        // Position and angles are not zero, so a matrix left behind would differ from the one
        // before.
        obj_draw(o, nullptr, 1, 2, 3, 30, 10, 5, 0, 1, &camera);
        // The temporary vector lives until the call returns, which is long enough for its data
        // pointer.
        obj_draw_lights(o, nullptr, 1, 2, 3, 30, 10, 5, std::vector<int>(8, 1).data(), &camera);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth_after);
        glGetFloatv(GL_MODELVIEW_MATRIX, mv_after);
        EXPECT_EQ(depth_after, depth_before) << list.size();
        for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(mv_after[k], mv_before[k]);
    }
    // Overflow or underflow of the stack would be recorded as a GL error even where depth and
    // matrix look right.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A cockpit binding never undone by the list does not outlive the draw.
    render_settings.use_tone = 1;
    // Switched on for this draw and off again below, so that the mode does not reach later tests.
    obj_set_cockpit_mode(1);
    o->lods->cmds = {cmd(cmd_bind_cockpit)};
    obj_draw(o, nullptr, 0, 0, -5, 0, 0, 0, 0, 0, &camera);
    obj_set_cockpit_mode(0);
    EXPECT_EQ(render_settings.use_tone, 1);
}

// The swept value runs over the key range as 5 + 5 sin(2.5 t): the middle of 0 .. 10 plus half its
// width times the sine. A full turn takes 2 pi / 2.5, about 2.51 seconds, so a quarter of it gives
// 10 and three quarters give 0.
TEST_F(obj_draw_test, MoveConsSweepsRotationsThroughTheirKeys)
{
    obj_anim rot;
    rot.keys[0] = {{0, 0}, {10, 90}};
    rot.axis[2] = 1;
    // The second argument asks for the sweep, which also needs the preference.
    EXPECT_FLOAT_EQ(obj_anim_value(rot, true), 0) << "without the preference every dataref reads 0";
    pref_values.move_cons = 1;
    const float period = 2 * static_cast<float>(M_PI) / 2.5f;
    const struct {
        float t, v;
    } table[] = {{0, 5}, {period / 4, 10}, {period / 2, 5}, {3 * period / 4, 0}, {period, 5}, {1.3f, 5 + 5 * std::sin(3.25f)}};
    for (const auto& row : table) {
        // The clock is set by hand, so the sweep does not depend on how fast the test runs.
        frame_clock.seconds_since_start = row.t;
        EXPECT_NEAR(obj_anim_value(rot, true), row.v, 1e-4) << row.t;
        EXPECT_FLOAT_EQ(obj_anim_value(rot, false), 0) << "hide and show read the plain value";
    }

    // Drawn: a rotation command turns the model-view by the swept angle.
    OBJ_obj* o = hand_object({-1});
    // The object's first record, so the rotate command below names it as 0.
    o->anims.push_back(rot);
    o->lights.push_back(static_light());
    // Moves the light one unit along x, which makes the turn about z visible in its position.
    o->lights[0].word[1] = 1;
    o->lods->cmds = {cmd(cmd_rotate, 0), cmd(cmd_init_camera), cmd(cmd_draw_lights, 0, 1)};
    frame_clock.seconds_since_start = period / 4;  // 90 degrees about z
    // The software path leaves its vertices in an array that can be read directly.
    OGL_caps.glsl_avail = 0;
    obj_draw(o, nullptr, 0, 0, -5, 0, 0, 0, 0, 1, &camera);
    // One light: 4 vertices of 14 floats.
    ASSERT_EQ(sw_billboard_array.size(), 56u);
    // The sweep stands at 10, its key gives 90 degrees, and the turn takes (1, 0, 0) to (0, 1, 0);
    // the object's place then adds -5 in z.
    EXPECT_NEAR(sw_billboard_array[0], 0, 1e-5);
    EXPECT_NEAR(sw_billboard_array[1], 1, 1e-5);
    EXPECT_NEAR(sw_billboard_array[2], -5, 1e-5);
}

// Variables can sit in the pending list or under one of the eight kinds, so both are searched.
// Names must match to the letter.
TEST_F(obj_draw_test, CountersAreRegisteredUnderTheirNames)
{
    std::vector<std::string> names;
    for (stat_var* v : stat_registry_pending()) names.push_back(v->name);
    for (int kind = 0; kind < 8; ++kind)
        for (stat_var* v : stat_registry_kind(kind)) names.push_back(v->name);
    for (const char* n : {"object/num_objs", "object/num_objs_change", "object/num_cmds", "object/num_batces",
                          "object/num_tris", "object/num_lines", "terrain/fade_start_rat"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    // The fade test's 0.0025 and -1.5 follow from this ratio and change with it.
    EXPECT_FLOAT_EQ(terrain_fade_start_rat.value, 0.6f);
}

// A textured quad object written as a file with its picture, loaded and
// drawn: the picture's four colours land in the four quarters, on the GLSL
// and the fixed-function path.
TEST_F(obj_draw_test, ALoadedTexturedObjectShowsItsTexture)
{
    // Two rows of two RGB texels. The first row, red and green, ends up along the lower edge of
    // the quad, where the second texture coordinate is 0.
    const unsigned char quad_png[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    root.write("objects/quad.png", "");
    ASSERT_EQ(TEX_png_save(root.path() + "objects/quad.png", 2, 2, 3, quad_png), 1);
    // The lines end in CR LF here, which must not stick to the texture's name.
    OBJ_obj* o = load8("TEXTURE quad.png\r\n"
                       "POINT_COUNTS 4 0 0 6\r\n"
                       "VT -2 -2 0 0 0 1 0 0\r\n"
                       "VT 2 -2 0 0 0 1 1 0\r\n"
                       "VT 2 2 0 0 0 1 1 1\r\n"
                       "VT -2 2 0 0 0 1 0 1\r\n"
                       "IDX 0\r\nIDX 1\r\nIDX 2\r\nIDX 0\r\nIDX 2\r\nIDX 3\r\n"
                       "TRIS 0 6\r\n",
                       0);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->tex_day, nullptr);
    EXPECT_EQ(log_text().find("ERROR"), std::string::npos) << log_text();
    for (int path_glsl : {1, 0}) {
        // Skips the GLSL pass where the context lacks it; the fixed-function pass still runs.
        if (path_glsl && !glsl) continue;
        OGL_caps.glsl_avail = path_glsl;
        // Set up afresh for each path, so the second picture does not depend on what the first
        // draw left.
        look_down_minus_z();
        glEnableClientState(GL_VERTEX_ARRAY);
        ASSERT_EQ(obj_draw(o, nullptr, 0, 0, -4, 0, 0, 0, 0, 0, &camera), 1);
        keep_shot(path_glsl ? "object_glsl" : "object_fixed");
        std::vector<unsigned char> p = read_rgba();
        // The quad spans the middle half of the window; texels from the
        // bottom-left: red, green / blue, white.
        const struct {
            int x, y;
            // The points lie 32 pixels to either side of 128, well inside their quarters. A
            // tolerance of 40 allows for filtering and shading, while 0 and 255 stay far apart.
            unsigned char r, g, b;
        } probes[] = {{96, 96, 255, 0, 0}, {160, 96, 0, 255, 0}, {96, 160, 0, 0, 255}, {160, 160, 255, 255, 255}};
        for (const auto& q : probes) {
            const unsigned char* c = at(p, q.x, q.y);
            EXPECT_NEAR(c[0], q.r, 40) << path_glsl << " at " << q.x << "," << q.y;
            EXPECT_NEAR(c[1], q.g, 40) << path_glsl << " at " << q.x << "," << q.y;
            EXPECT_NEAR(c[2], q.b, 40) << path_glsl << " at " << q.x << "," << q.y;
        }
        EXPECT_NEAR(at(p, 10, 10)[0], 26, 3) << "outside the quad the clear colour stays";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
