// The command-list builder, driven through its operations as the readers
// drive it: merged draw runs, state changes, LODs and their warnings,
// lights, animation and the tiny-LOD classification.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "obj/OBJ_obj.h"
#include "obj/obj_builder.h"
#include "obj/obj_fixture.h"
#include "obj/obj_lights.h"

namespace {

class builder_test : public obj_gl_test {
protected:
    void SetUp() override
    {
        obj_gl_test::SetUp();
        obj = new OBJ_obj;
        obj->path = "objects/x.obj";
        b.begin(obj, obj->path, 0, 0, 2, 2);
    }
    void TearDown() override
    {
        delete obj;
        obj_gl_test::TearDown();
    }
    obj_lod* lod_at(int n)
    {
        obj_lod* l = obj->lods;
        while (l && n--) l = l->next;
        return l;
    }
    // Each command as its type, with (a, b) for draw runs and lights.
    std::vector<std::pair<int, std::pair<int, int>>> listing(int n = 0)
    {
        std::vector<std::pair<int, std::pair<int, int>>> out;
        if (obj_lod* l = lod_at(n))
            for (const obj_cmd& c : l->cmds) {
                bool run = c.type == cmd_draw_tris || c.type == cmd_draw_lines || c.type == cmd_draw_lights;
                out.push_back({c.type, run ? std::make_pair(c.i(0), c.i(1)) : std::make_pair(0, 0)});
            }
        return out;
    }
    static light_rec billboard(float x)
    {
        light_rec r;
        r.kind = light_billboard;
        r.word[1] = x;
        r.word[4] = r.word[5] = r.word[6] = 1.0f;
        r.word[12] = 0.5f;
        return r;
    }
    OBJ_obj* obj = nullptr;
    obj_builder b;
};

using run = std::pair<int, std::pair<int, int>>;
const std::pair<int, int> none{0, 0};

TEST_F(builder_test, AdjacentTriangleRunsMergeAndAStateChangeSplitsThem)
{
    b.add_tris(0, 6);
    b.add_tris(6, 6);
    EXPECT_EQ(listing(), (std::vector<run>{{20, none}, {21, {0, 12}}}));

    delete obj;
    obj = new OBJ_obj;
    b.begin(obj, "objects/x.obj", 0, 0, 2, 2);
    b.add_tris(0, 6);
    b.set_two_sided(true);
    b.add_tris(6, 6);
    b.finish();
    // The two-sided change binds the object shader again, which sets the
    // triangle array up again; finish goes back to one-sided.
    EXPECT_EQ(listing(), (std::vector<run>{{20, none}, {21, {0, 6}}, {8, none}, {17, none}, {20, none},
                                           {21, {6, 6}}, {9, none}, {17, none}}));
}

TEST_F(builder_test, LinesAndVersionSevenTrianglesAppendTheirIndices)
{
    b.add_tri(0, 1, 2, false);
    b.add_tri(2, 1, 3, false);
    b.add_line(4, 5);
    EXPECT_EQ(listing(), (std::vector<run>{{20, none}, {21, {0, 6}}, {18, none}, {22, none}, {23, {6, 2}}}));
    EXPECT_EQ(obj->geo.indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3, 4, 5}));
}

TEST_F(builder_test, ComputedNormalsFaceAwayFromTheWinding)
{
    float v0[8] = {0, 0, 0}, v1[8] = {1, 0, 0}, v2[8] = {0, 0, 1};
    geo_pool_add_vertex(&obj->geo, v0);
    geo_pool_add_vertex(&obj->geo, v1);
    geo_pool_add_vertex(&obj->geo, v2);
    b.add_tri(0, 1, 2, true);
    // (p2 - p0) x (p1 - p0) = (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    EXPECT_EQ(obj->geo.verts[8 + 4], 1.0f);
    float same[8] = {0, 0, 0};
    geo_pool_add_vertex(&obj->geo, same);
    b.add_tri(0, 3, 0, true);
    EXPECT_EQ(obj->geo.verts[24 + 4], 1.0f);  // a degenerate triangle gets (0, 1, 0)
}

TEST_F(builder_test, LodWarningsAndTheAdditiveMark)
{
    b.start_lod(0, 1000);
    b.add_tris(0, 3);
    b.finish();
    b.start_lod(2000, 4000);
    b.add_tris(3, 3);
    b.finish();
    EXPECT_EQ(log_text(), "WARNING: the object objects/x.obj has an LOD starting at 2000 that does not match the "
                          "previous LOD.\n");
    EXPECT_FALSE(obj->flags & additive_lod);
    EXPECT_EQ(lod_at(1)->near_sq, 4.0e6f);
    EXPECT_EQ(lod_at(1)->far_sq, 1.6e7f);
    b.start_lod(0, 500);
    EXPECT_TRUE(obj->flags & additive_lod);

    delete obj;
    obj = new OBJ_obj;
    obj->path = "objects/y.obj";
    clear_log();
    b.begin(obj, obj->path, 0, 0, 2, 2);
    b.add_tris(0, 3);
    b.finish();
    b.start_lod(0, 1000);
    b.add_tris(3, 3);
    b.finish();
    EXPECT_EQ(log_text(), "WARNING: the object objects/y.obj has a problem with its LOD: there are commands before "
                          "the first LOD.\n");
    EXPECT_TRUE(obj->flags & additive_lod);
    EXPECT_EQ(obj_lod_count(obj), 2);
    EXPECT_EQ(lod_at(0)->far_sq, -1.0f);
    EXPECT_FALSE(b.no_explicit_lod());

    delete obj;
    obj = new OBJ_obj;
    clear_log();
    b.begin(obj, "objects/z.obj", 0, 0, 2, 2);
    b.start_lod(10, 1000);
    EXPECT_EQ(log_text(), "WARNING: the object objects/z.obj has a first LOD near distance of 10 but it should start "
                          "at 0!\n");
}

TEST_F(builder_test, MaterialsAndTheGlobalSpecular)
{
    b.set_diffuse(0.5f, 0.5f, 0.5f);
    b.add_tris(0, 3);
    const obj_cmd& diffuse = obj->lods->cmds.front();
    ASSERT_EQ(diffuse.type, cmd_diffuse);
    EXPECT_NEAR(diffuse.f(0), 0.2176f, 1e-4);
    EXPECT_EQ(diffuse.f(3), 1.0f);
    b.finish();
    EXPECT_EQ(obj->lods->cmds.back().type, cmd_diffuse);  // finish goes back to white
    EXPECT_EQ(obj->lods->cmds.back().f(0), 1.0f);

    delete obj;
    obj = new OBJ_obj;
    b.begin(obj, "objects/x.obj", 0, 0, 2, 2);
    b.set_global_specular(2.0f);
    for (int i = 0; i < 2; ++i) {
        b.start_lod(i * 100.0f, (i + 1) * 100.0f);
        b.add_tris(0, 3);
        b.finish();
        const std::vector<obj_cmd>& cmds = lod_at(i)->cmds;
        ASSERT_GE(cmds.size(), 2u);
        EXPECT_EQ(cmds[cmds.size() - 2].type, cmd_shiny);
        EXPECT_EQ(cmds[cmds.size() - 2].f(0), 2.0f);
        EXPECT_EQ(cmds.back().type, cmd_bind_object);
    }
}

TEST_F(builder_test, StaticLightsAreSharedBetweenLodsAndAnimatedLightsAreDrawn)
{
    b.start_lod(0, 100);
    b.add_light(billboard(1));
    b.add_light(billboard(1));
    b.finish();
    b.start_lod(100, 200);
    b.add_light(billboard(1));
    b.finish();
    EXPECT_EQ(obj->lights.size(), 2u);  // twice in one LOD is kept twice, the next LOD shares
    EXPECT_EQ(obj->static_light_idx, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(obj->flags & day_lights);

    b.start_lod(200, 300);
    b.anim(cmd_push, nullptr);
    obj_anim a;
    b.anim(cmd_translate, &a);
    b.add_light(billboard(2));
    b.add_light(billboard(3));
    b.anim(cmd_pop, nullptr);
    EXPECT_EQ(listing(2), (std::vector<run>{{30, none}, {26, none}, {32, none}, {24, {2, 2}}, {31, none}}));
    EXPECT_EQ(obj->anims.size(), 1u);
}

// Many static lights over several LODs, many of them equal, some equal by
// value only (0 and -0), some never equal (a position that is not a number,
// kind 4), some differing only in words the kind does not use: the lights
// table and the static list are what sharing one by one gives, where a
// static light takes the first equal light kept before it that no light of
// its LOD has taken yet.
TEST_F(builder_test, ManyStaticLightsShareAsTheyAreMetOneByOne)
{
    std::vector<light_rec> pool;
    for (int k = 0; k < 12; ++k) pool.push_back(billboard(static_cast<float>(k % 4)));  // three of each
    pool[1].word[2] = -0.0f;        // the same place as pool[0]'s +0
    pool[5].word[15] = 7.0f;        // a word a billboard does not use: still the same light
    pool[9].word[5] = -0.0f;        // a parameter word of other bits: another light
    pool[10].word[5] = 0.0f;
    light_rec spill = billboard(5);
    spill.kind = light_spill;
    pool.push_back(spill);
    light_rec ground = billboard(6);
    ground.kind = light_ground_spill;
    ground.word[12] = 3.0f;  // beyond the words of a ground spill: ignored
    pool.push_back(ground);
    light_rec four = billboard(7);
    four.kind = 4;
    pool.push_back(four);
    pool.push_back(billboard(NAN));

    struct kept {
        light_rec rec;
        int lod;
    };
    std::vector<kept> want_static;
    std::vector<light_rec> want_lights;
    std::vector<int32_t> want_idx;
    int lod = -1;  // lights before the first LOD belong to none
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < 4000; ++i) {
        if (i % 700 == 350) {
            ++lod;
            b.finish();
            b.start_lod(static_cast<float>(lod) * 100.0f, static_cast<float>(lod + 1) * 100.0f);
        }
        const light_rec& light = pool[next() % pool.size()];
        // (An animated light before the first LOD would start one.)
        const bool animated = next() % 10 == 0 && lod >= 0;
        if (animated) {
            b.anim(cmd_push, nullptr);
            b.add_light(light);
            b.anim(cmd_pop, nullptr);
            want_lights.push_back(light);
            continue;
        }
        b.add_light(light);
        bool shared = false;
        for (kept& k : want_static)
            if (light_rec_equal(k.rec, light) && k.lod != lod) {
                k.lod = lod;
                shared = true;
                break;
            }
        if (shared) continue;
        want_static.push_back({light, lod});
        want_idx.push_back(static_cast<int32_t>(want_lights.size()));
        want_lights.push_back(light);
    }
    b.finish();
    EXPECT_EQ(obj->static_light_idx, want_idx);
    ASSERT_EQ(obj->lights.size(), want_lights.size());
    for (size_t i = 0; i < want_lights.size(); ++i) {
        EXPECT_EQ(obj->lights[i].kind, want_lights[i].kind) << i;
        EXPECT_EQ(std::memcmp(obj->lights[i].word, want_lights[i].word, sizeof want_lights[i].word), 0) << i;
    }
    // Every kind of sharing happened: shared lights, and lights kept more
    // than once.
    EXPECT_LT(want_idx.size(), 3000u);
    EXPECT_GT(want_idx.size(), 3 * pool.size());
}

// Records the sharing calls the same hash alike, whatever bits their
// positions or unused words hold.
TEST(light_records, EqualRecordsHashAlike)
{
    const auto with = [](int kind, int word, float v) {
        light_rec r;
        r.kind = kind;
        r.word[1] = 1.0f;
        r.word[word] = v;
        return r;
    };
    struct {
        light_rec a, b;
        bool same;
    } cases[] = {
        {with(light_billboard, 2, 0.0f), with(light_billboard, 2, -0.0f), true},
        {with(light_billboard, 3, NAN), with(light_billboard, 3, NAN), false},
        {with(light_billboard, 6, 0.0f), with(light_billboard, 6, -0.0f), false},
        {with(light_billboard, 15, 1.0f), with(light_billboard, 15, 2.0f), true},
        {with(light_spill, 14, 1.0f), with(light_spill, 14, 2.0f), false},
        {with(light_ground_spill, 10, 1.0f), with(light_ground_spill, 10, 2.0f), true},
        {with(light_ground_spill, 9, 1.0f), with(light_ground_spill, 9, 2.0f), false},
        {with(4, 2, 1.0f), with(4, 2, 1.0f), false},
        {with(light_sw_billboard, 21, 1.0f), with(light_sw_billboard, 21, 2.0f), false},
        {with(light_billboard, 2, 1.0f), with(light_spill, 2, 1.0f), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(light_rec_equal(cases[i].a, cases[i].b), cases[i].same) << i;
        if (cases[i].same) {
            EXPECT_EQ(light_rec_hash(cases[i].a), light_rec_hash(cases[i].b)) << i;
        }
    }
    light_rec textured = with(light_sw_billboard, 2, 1.0f), other = textured;
    other.tex[1] = reinterpret_cast<TEX_obj*>(&other);
    EXPECT_FALSE(light_rec_equal(textured, other));
}

TEST_F(builder_test, LodsOfSixIndicesAreTinyAndOfSevenNot)
{
    b.start_lod(0, 100);
    b.add_tris(0, 6);
    b.finish();
    b.start_lod(100, 200);
    b.add_tris(0, 7);
    b.finish();
    EXPECT_FALSE(obj_is_complex(obj));
    EXPECT_TRUE(obj_lod_is_tiny(obj, lod_at(0)));
    EXPECT_FALSE(obj_lod_is_tiny(obj, lod_at(1)));
    b.start_lod(200, 300);
    b.set_two_sided(true);
    b.add_tris(0, 3);
    EXPECT_TRUE(obj_is_complex(obj));
}

TEST_F(builder_test, ManipulatorsAreStoredOncePerEqualRecord)
{
    obj_manip m;
    m.kind = 4;
    m.command = 7;
    b.set_manip(m);
    b.add_tris(0, 3);
    obj_manip none_manip;
    b.set_manip(none_manip);
    b.add_tris(3, 3);
    b.set_manip(m);
    b.add_tris(6, 3);
    EXPECT_EQ(obj->manips.size(), 1u);
    std::vector<int> indices;
    for (const obj_cmd& c : obj->lods->cmds)
        if (c.type == cmd_set_manip) indices.push_back(c.i(0));
    EXPECT_EQ(indices, (std::vector<int>{0, -1, 0}));
    EXPECT_TRUE(obj->flags & need_geo_in_sysmem);
}

// Many manipulators, many of them equal (some by value only, 0 and -0),
// some never equal (kinds that are never shared, a value that is not a
// number): each draw names the first equal one kept before it, as a walk
// over the list one by one finds it.
TEST_F(builder_test, ManyManipulatorsNameTheFirstEqualOneKept)
{
    std::vector<obj_manip> pool;
    for (int k = 0; k < 6; ++k) {
        obj_manip m;
        m.kind = 1 + k % 5;  // 1 region, 2 and 3 never shared, 4 command, 5 command pair and values
        m.region = m.command = k % 3;
        m.second_command = 9;
        m.values[0] = static_cast<float>(k % 2);
        m.values[6] = static_cast<float>(k);  // not compared
        m.tooltip = k == 4 ? "tip" : "";
        pool.push_back(m);
    }
    obj_manip zero = pool[4], minus_zero = pool[4];
    zero.kind = minus_zero.kind = 5;
    zero.values[2] = 0.0f;
    minus_zero.values[2] = -0.0f;
    obj_manip not_a_number = zero;
    not_a_number.values[3] = NAN;
    obj_manip other_cursor = pool[0];
    other_cursor.cursor = 3;
    pool.insert(pool.end(), {zero, minus_zero, not_a_number, other_cursor});

    std::vector<obj_manip> want;
    std::vector<int> want_indices;
    unsigned seed = 777;
    size_t previous = 0;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const obj_manip& m = pool[(seed >> 8) % pool.size()];
        b.set_manip(m);
        b.add_tris(3 * i, 3);
        size_t at = 0;
        while (at < want.size() && !obj_manip_equal(want[at], m)) ++at;
        if (at == want.size()) want.push_back(m);
        // A draw under the same manipulator as the one before names none.
        if (i == 0 || !obj_manip_equal(pool[previous], m)) want_indices.push_back(static_cast<int>(at));
        previous = static_cast<size_t>(&m - pool.data());
    }
    ASSERT_EQ(obj->manips.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const obj_manip &got = obj->manips[i], &w = want[i];
        EXPECT_TRUE(got.kind == w.kind && got.command == w.command && got.second_command == w.second_command &&
                    got.region == w.region && got.cursor == w.cursor && got.tooltip == w.tooltip &&
                    std::memcmp(got.values, w.values, sizeof w.values) == 0)
            << i;
    }
    std::vector<int> indices;
    for (const obj_cmd& c : obj->lods->cmds)
        if (c.type == cmd_set_manip) indices.push_back(c.i(0));
    EXPECT_EQ(indices, want_indices);
}

}  // namespace
