// Where the instrument and panel pictures are found, over the real texture
// manager and a temporary aircraft folder.
#include <png.h>

#include <cstring>
#include <map>

#include "acf/inst_pictures_fixture.h"
#include "base/graphemes.h"
#include "ogl/TEX_obj.h"
#include "panel/pnl_inst.h"
#include "support/disk_calls.h"

namespace {
const std::string def = "Resources/bitmaps/cockpit/";
const std::string air = "Aircraft/Test/";

// The steps add one file at a time and none is removed, so each newly added picture must win over
// those found before it. This fixes the order of preference from the weakest folder to the
// strongest.
TEST_F(inst_pictures_test, OverlayIsLookedForInThePanelFolderThenCockpitThenDefault)
{
    add(1);  // a 2-D instrument first, so the needle is a 3-D slot
    add(802, "needle2", true);
    const struct {
        const char* what;
        std::string file;  // added before the lookup
        std::string expected;
        // True when the note about missing overlays is expected, which is while the named picture
        // needle2 is found in neither aircraft folder and the default stands in for it.
        bool note;
    } steps[] = {
        {"default only", def + "generic/gen_needle-1.png", def + "generic/gen_needle-1.png", true},
        {"aircraft cockpit", air + "cockpit/generic/needle2-1.png", air + "cockpit/generic/needle2-1.png", false},
        {"aircraft 3-D panel", air + "cockpit_3d/generic/needle2-1.png", air + "cockpit_3d/generic/needle2-1.png",
         false},
    };
    for (const auto& s : steps) {
        plain_picture(s.file);
        reload_panel_textures(*acf);
        ASSERT_EQ(inst_tex_cache.size(), 2u);
        EXPECT_EQ(path_of(inst_tex_cache[1].overlays[0]), s.expected) << s.what;
        EXPECT_EQ(inst_tex_cache[1].problem_text.find("This instrument has no overlays.\n") != std::string::npos, s.note)
            << s.what;
        EXPECT_EQ(inst_tex_cache[1].overlays[1], nullptr) << s.what;
    }
    // A lit overlay comes only from the aircraft's folders.
    plain_picture(def + "generic/gen_needle_LIT-1.png");
    // Looks up slot 1 alone, without reloading the rest of the panel.
    inst_load_images(*acf, 1);
    EXPECT_EQ(inst_tex_cache[1].lit_overlays[0], nullptr);
    plain_picture(air + "cockpit/generic/needle2_LIT-1.png");
    inst_load_images(*acf, 1);
    EXPECT_EQ(path_of(inst_tex_cache[1].lit_overlays[0]), air + "cockpit/generic/needle2_LIT-1.png");
}

// A panel of many instruments: one reload lists each folder it looks into
// once, and every instrument finds the same pictures as it does when it is
// looked up on its own.
TEST_F(inst_pictures_test, APanelOfManyInstrumentsListsEachFolderOnce)
{
    plain_picture(def + "generic/gen_needle-1.png");
    plain_picture(def + "generic/gen_needle-2.png");
    // Names that differ in case from the aircraft's records are found all the
    // same.
    plain_picture(air + "cockpit/generic/Needle3-1.png");
    plain_picture(air + "cockpit/generic/needle4_LIT-1.png");
    plain_picture(air + "cockpit_3d/generic/NEEDLE4-1.png");
    // The 2-D slots come before the 3-D ones whatever the order of adding. 400 groups, 30 needles
    // and the 20 added last fill slots 0 to 449, and the 3-D needles start at 450.
    for (int i = 0; i < 400; ++i) add(inst_type_group);
    for (int i = 0; i < 30; ++i) add(802, i % 3 == 0 ? "needle3" : i % 3 == 1 ? "needle4" : "none");
    for (int i = 0; i < 30; ++i) add(802, i % 2 ? "NEEDLE3" : "needle4", true);
    for (int i = 0; i < 20; ++i) add(1 + i % 7);

    std::map<std::string, int> listed;
    {
        // Disk calls are looked at only for this block, so the single lookups further down do not
        // add to the counts.
        disk_call_record record;
        reload_panel_textures(*acf);
        for (const disk_call& c : record.calls())
            if (c.what == "opendir") ++listed[c.path];
    }
    // An empty record would let the loop below pass without checking a folder.
    ASSERT_FALSE(listed.empty());
    for (const auto& [folder, times] : listed) EXPECT_LE(times, 1) << folder << " listed " << times << " times";

    ASSERT_EQ(inst_tex_cache.size(), acf->panel_insts.size());
    std::vector<std::string> together;
    // Joins the overlay paths, lit paths and problem text of a slot into one string, so that the
    // two ways of looking up can be compared as a whole.
    for (const inst_tex_entry& e : inst_tex_cache) {
        std::string seen;
        for (int n = 0; n < 4; ++n) seen += path_of(e.overlays[n]) + " " + path_of(e.lit_overlays[n]) + " ";
        together.push_back(seen + e.problem_text);
    }
    // (A texture keeps the path it was asked for.)
    EXPECT_EQ(together[400].substr(0, together[400].find(' ')), air + "cockpit/generic/needle3-1.png");
    // Slot 460 is the 3-D needle with i = 10, an even number and so named needle4. Its overlay
    // comes from the 3-D folder and its lit overlay from the plain cockpit folder, which shows
    // that the two are searched for separately.
    EXPECT_NE(together[460].find(air + "cockpit_3d/generic/needle4-1.png"), std::string::npos) << together[460];
    EXPECT_NE(together[460].find(air + "cockpit/generic/needle4_LIT-1.png"), std::string::npos) << together[460];
    for (size_t i = 0; i < acf->panel_insts.size(); ++i) {
        // Replaces the cache entry by a lookup of this slot on its own, which must give exactly
        // what the shared reload gave.
        inst_load_images(*acf, static_cast<int>(i));
        const inst_tex_entry& e = inst_tex_cache[i];
        std::string alone;
        for (int n = 0; n < 4; ++n) alone += path_of(e.overlays[n]) + " " + path_of(e.lit_overlays[n]) + " ";
        EXPECT_EQ(alone + e.problem_text, together[i]) << "slot " << i;
    }
}

TEST_F(inst_pictures_test, NoOverlaysNoteAndFlagsByTypeAndSize)
{
    // Default pictures exist for these types, so each named but absent "mine" falls back to one of
    // them.
    for (const char* file : {"gen_needle-1.png", "gen_trigger-1.png", "gen_radiofreq-1.png"})
        plain_picture(def + "generic/" + file);
    const struct {
        int type;
        const char* image;
        float size;
        bool note;
        // The exact load flags expected on the first overlay. 0 means that the flags are not
        // checked for that case.
        int flags;
    } cases[] = {
        {802, "mine", 1.0f, true, 0x220640 | 6},
        {795, "mine", 0.5f, false, 0x220640 | 38},
        {798, "mine", 1.0f, false, 0},
        {802, "", 0.5f, false, 0},  // no own picture named: nothing missing
    };
    // add returns the new record, so the size can be set in the same statement and before the
    // reload that reads it.
    for (const auto& c : cases) add(c.type, c.image).size = c.size;
    reload_panel_textures(*acf);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const inst_tex_entry& e = inst_tex_cache[i];
        EXPECT_EQ(!e.problem_text.empty(), cases[i].note) << i;
        if (!cases[i].flags) continue;  // shares a texture loaded with other flags
        // Ends the test if there is no overlay, since the next line reads through the pointer.
        ASSERT_NE(e.overlays[0], nullptr) << i;
        EXPECT_EQ(e.overlays[0]->load_flags, cases[i].flags) << i;
    }
    // Reloading twice does not repeat the note.
    reload_panel_textures(*acf);
    EXPECT_EQ(inst_tex_cache[0].problem_text, "This instrument has no overlays.\n");
}

TEST_F(inst_pictures_test, UnsafeOrOverlongNamesCountAsMissing)
{
    plain_picture(def + "generic/gen_needle-1.png");
    plain_picture("secret/x-1.png");
    add(802, "../../../secret/x");
    reload_panel_textures(*acf);
    // The name with parent folders in it is not followed. The default picture is used and a
    // warning goes to the log.
    EXPECT_EQ(path_of(inst_tex_cache[0].overlays[0]), def + "generic/gen_needle-1.png");
    EXPECT_NE(log_text().find("WARNING: "), std::string::npos);
    // An image field without a terminating zero is cleared.
    pnl_inst& full = add(802);
    // Fills the whole field and leaves no room for a terminating zero, so reading it as a string
    // would run past its end.
    std::memset(full.image, 'b', sizeof full.image);
    std::string d, c, p;
    inst_image_paths(*acf, 1, d, c, p);
    // With the field cleared the name is empty, and only the folder and the extension remain of
    // the path.
    EXPECT_EQ(c, air + "cockpit/generic/.png");
    EXPECT_EQ(full.image[0], 0);
    // A candidate of 500 characters or more is a warning, never the end
    // of the program.
    acf->acf_path = std::string(490, 'd') + "/test.acf";
    // The aircraft folder alone is 491 characters, and adding "cockpit/generic/" makes it 507,
    // which is over the limit before any picture name is added.
    reload_panel_textures(*acf);
    EXPECT_EQ(path_of(inst_tex_cache[1].overlays[0]), def + "generic/gen_needle-1.png");
    const std::string log = log_text();
    EXPECT_NE(log.find("WARNING: an instrument picture path is too long"), std::string::npos);
    // This text must be absent from the log, since an overlong candidate is only passed over with
    // a warning.
    EXPECT_EQ(log.find("String too long"), std::string::npos);
    // The warning quotes the start of a path in Thai whole characters only,
    // wherever its 80 bytes end.
    for (const std::string lead : {"", "d", "dd"}) {
        SCOPED_TRACE(lead.size());
        std::string thai;
        // 170 characters of three bytes are 510 bytes, which makes the path too long by
        // themselves.
        for (int k = 0; k < 170; ++k) thai += "\u0e01";
        acf->acf_path = lead + thai + "/test.acf";
        std::string d, c, p;
        inst_image_paths(*acf, 1, d, c, p);
        // The log already holds warnings from earlier reloads, so only the text added after this
        // point is searched.
        const size_t before = log_text().size();
        reload_panel_textures(*acf);
        const std::string added = log_text().substr(before);
        const std::string head = "WARNING: an instrument picture path is too long: ";
        const size_t at = added.find(head);
        ASSERT_NE(at, std::string::npos) << added;
        const size_t from = at + head.size();
        const std::string quoted = added.substr(from, added.find("...\n", from) - from);
        // 26 whole characters take 78 bytes and a 27th would not fit into 80. With leads of 0, 1
        // and 2 bytes the quote is therefore 78, 79 or 80 bytes long.
        EXPECT_GE(quoted.size(), 78u);
        EXPECT_LE(quoted.size(), 80u);
        // The quote must be an unchanged beginning of the real path.
        EXPECT_EQ(c.compare(0, quoted.size(), quoted), 0) << quoted;
        // If the quote ended inside a character, the nearest boundary would lie before its end and
        // the two sizes would differ.
        EXPECT_EQ(grapheme_boundary_at_or_before(c, quoted.size()), quoted.size()) << quoted;
    }
}

TEST_F(inst_pictures_test, RebuildKeepsSkewOfUnskewedRecordsAndSkewsOthers)
{
    pnl_inst& plain = add(1);
    plain.bounds_left = 0, plain.bounds_bottom = 0, plain.bounds_right = 10, plain.bounds_top = 10;
    pnl_inst& skew = add(1);
    skew.bounds_left = 0, skew.bounds_bottom = 0, skew.bounds_right = 10, skew.bounds_top = 10;
    skew.corner_offsets[6] = 5;  // top-right dx
    reload_panel_textures(*acf);
    EXPECT_EQ(inst_tex_cache[0].skewed, 0);
    ASSERT_EQ(inst_tex_cache[1].skewed, 1);
    // The matrix is stored by columns, so x is multiplied by m[0], m[1] and m[3], and y by m[4],
    // m[5] and m[7]. The z column is left out because the point lies at z = 0.
    const double* m = inst_tex_cache[1].skew_matrix;
    // The top-right corner (10, 10) maps to (15, 10).
    const double x = 10, y = 10, w = m[3] * x + m[7] * y + m[15];
    // The result has to be divided by w, because moving a single corner makes the mapping a
    // perspective one.
    EXPECT_NEAR((m[0] * x + m[4] * y + m[12]) / w, 15, 1e-6);
    EXPECT_NEAR((m[1] * x + m[5] * y + m[13]) / w, 10, 1e-6);
    // Set by hand on the record without corner offsets. The rebuild must leave the flag as it
    // finds it for such a record, and so it is still 1 afterwards.
    inst_tex_cache[0].skewed = 1;
    inst_tex_cache_rebuild(*acf);
    EXPECT_EQ(inst_tex_cache[0].skewed, 1);
}

TEST_F(inst_pictures_test, EntryCopiesCountTheirReferences)
{
    plain_picture(def + "generic/gen_needle-1.png");
    add(802);
    reload_panel_textures(*acf);
    TEX_obj* t = inst_tex_cache[0].overlays[0];
    ASSERT_NE(t, nullptr);
    // Counts the references that exist already, the cache entry's own among them, so the checks
    // below look only at the difference.
    const int before = t->ref_count.load();
    {
        inst_tex_entry copy = inst_tex_cache[0];
        EXPECT_EQ(t->ref_count.load(), before + 1);
        // Made empty and assigned on the next line, so that assignment is tested apart from the
        // copy constructor used above.
        inst_tex_entry assigned;
        assigned = copy;
        EXPECT_EQ(t->ref_count.load(), before + 2);
    }
    // Both copies are gone at the end of the block and must have given back one reference each.
    EXPECT_EQ(t->ref_count.load(), before);
}

TEST_F(inst_pictures_test, PanelBackgroundCandidates)
{
    // Cockpit type 4 goes with the word Helo in the picture names below.
    acf->_cockpit_type = 4;
    plain_picture(def + "-panels-/Panel_Helo.png", 16, 16);
    // Files stay on disk from case to case, so each expected picture must win over those added
    // earlier. The third case adds none: it finds the 3-D picture of the second case once the
    // window is the 3-D one, 603, and the fourth goes back to 602.
    const struct {
        const char* what;
        int window;
        std::vector<std::string> files;
        std::string expected;
    } cases[] = {
        {"default of the cockpit type", 602, {}, def + "-panels-/Panel_Helo.png"},
        {"3-D picture not used in 2-D", 602, {air + "cockpit_3d/-panels-/panel.png"}, def + "-panels-/Panel_Helo.png"},
        {"3-D picture in 3-D", 603, {}, air + "cockpit_3d/-panels-/panel.png"},
        {"beside the aircraft file", 602, {air + "test_panel.png"}, air + "test_panel.png"},
        {"plain panel before the file's", 602, {air + "cockpit/-panels-/panel.png"}, air + "cockpit/-panels-/panel.png"},
        {"cockpit type's own first", 602, {air + "cockpit/-panels-/Panel_Helo.png"},
         air + "cockpit/-panels-/Panel_Helo.png"},
    };
    for (const auto& c : cases) {
        for (const std::string& f : c.files) plain_picture(f, 16, 16);
        window_record.win_enum = c.window;
        load_panel_background(*acf);
        TEX_obj* bg = tman_get(tman_slot_panel_bg);
        ASSERT_NE(bg, nullptr) << c.what;
        EXPECT_EQ(bg->path, c.expected) << c.what;
        // Bytes in video memory show that the picture was really loaded and not merely named.
        EXPECT_NE(bg->vram_bytes, 0) << c.what;
    }
    // Checked before the second picture is written, so that the 1 found after the next load comes
    // from that file.
    EXPECT_EQ(panel_bg_has_2, 0);
    plain_picture(air + "cockpit/-panels-/Panel_Helo-2.png");
    plain_picture(air + "cockpit/-panels-/Panel_Helo_LIT.png");
    load_panel_background(*acf);
    EXPECT_EQ(panel_bg_has_2, 1);
    EXPECT_EQ(panel_bg_has_lit, 1);
    std::string p = "unchanged";
    // Finds nothing for these arguments, and the string passed in must then be left as it was.
    panel_background_texture(*acf, 0, 3, p);
    EXPECT_EQ(p, "unchanged");
    panel_background_texture(*acf, 3, 8, p);
    // This test does not write test_panel_LIT.png, so the call gives back a path whose file need
    // not exist.
    EXPECT_EQ(p, air + "test_panel_LIT.png");
}

// The pictures of the built root folder that the program loads by name
// (every cockpit type's default panel background, the start-up, weapon and
// preview pictures) load with the program's own flags without the warning
// about a size that is not a power of two.
TEST_F(inst_pictures_test, ShippedPicturesLoadWithoutSizeWarnings)
{
    const std::string root = std::string(FRAMBECK_ROOT_DIR) + "/";
    root_folder = root;
    // The picture paths are relative, so the current folder has to follow the change of root
    // folder.
    plat::set_current_dir(root);
    acf->acf_path.clear();  // only the default pictures are candidates
    // Goes through all nine cockpit types, 0 to 8, and each must find a default picture named
    // after its word.
    for (int type = 0; type < 9; ++type) {
        acf->_cockpit_type = type;
        load_panel_background(*acf);
        TEX_obj* bg = tman_get(tman_slot_panel_bg);
        ASSERT_NE(bg, nullptr) << type;
        EXPECT_EQ(bg->path, def + "-panels-/Panel_" + cockpit_type_word(type) + ".png");
        EXPECT_EQ(tman_image_height(tman_slot_panel_bg), 1024.0f) << type;
    }
    const std::string b = "Resources/bitmaps/";
    const struct {
        int flags;
        std::string path;
    } fixed[] = {
        {0x202, b + "black.png"},
        {0x202, b + "white.png"},
        {0x200222, b + "def_file.png"},
        {2, b + "blank.png"},
        {0x22, b + "world/chute.png"},
        {0x422, b + "world/fire/flame_burner_fast.png"},
        {0x422, b + "world/fire/flame_burner_slow.png"},
        {0x422, b + "world/fire/flame_rocket_liq.png"},
        {0x422, b + "world/fire/flame_rocket_sol.png"},
    };
    const int first_slot = 900;
    for (size_t i = 0; i < sizeof fixed / sizeof fixed[0]; ++i)
        EXPECT_NE(tman_load(0, first_slot + static_cast<int>(i), fixed[i].flags, 2, fixed[i].path), 0)
            << fixed[i].path;
    const std::string log = log_text();
    // Searched once after all the loads, so it covers the nine backgrounds as well as the fixed
    // pictures.
    EXPECT_EQ(log.find("not a power of 2"), std::string::npos) << log;
    // Frees the slots filled above, 900 to 908.
    for (size_t i = 0; i < sizeof fixed / sizeof fixed[0]; ++i) tman_unload(first_slot + static_cast<int>(i));
}

// The pictures the build puts in the root folder.
bool decode(const std::string& path, int* w, int* h)
{
    png_image img;
    // libpng expects the structure zeroed and its version set before the read begins.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // Must be set after the header is read and before the buffer size is computed. It makes each
    // pixel four bytes whatever the file holds.
    img.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    // Decodes all the pixels, so a file with a good header and damaged image data counts as a
    // failure too.
    const bool ok = png_image_finish_read(&img, nullptr, px.data(), 0, nullptr) != 0;
    *w = static_cast<int>(img.width);
    *h = static_cast<int>(img.height);
    return ok;
}

TEST(DefaultInstrumentPictures, EveryTypeAndPanelHasAPicture)
{
    const std::string folder = std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/cockpit/";
    int w = 0, h = 0;
    for (int t = 0; t < inst_type_count; ++t)
        EXPECT_TRUE(decode(folder + inst_type_images[t], &w, &h)) << t << " " << inst_type_images[t];
    for (const char* word : {"General", "Airliner", "Fighter", "Glider", "Helo", "Autogyro", "General_IFR",
                             "Autogyro_Twin", "Fighter_IFR"}) {
        // Ends the test when a picture cannot be read, because w and h would still hold the size
        // of the one before.
        ASSERT_TRUE(decode(folder + "-panels-/Panel_" + word + ".png", &w, &h)) << word;
        EXPECT_EQ(w, 1024);
        EXPECT_EQ(h, 1024);  // a power of two; the panel is its top 768 rows
    }
    ASSERT_TRUE(decode(folder + "generic/gen_LED-4.png", &w, &h));
    // The strip must divide into 16 glyph columns of whole pixels. A remainder would shift later
    // glyphs against their columns.
    EXPECT_EQ(w % 16, 0);
    for (int layer = 2; layer <= 4; ++layer) {
        ASSERT_TRUE(decode(folder + "generic/gen_text-" + std::to_string(layer) + ".png", &w, &h));
        // The text fonts are strips of 53 columns, so the same holds for them with 53.
        EXPECT_EQ(w % 53, 0) << layer;
    }
    ASSERT_TRUE(decode(folder + "generic/gen_rolling-1.png", &w, &h));
    // Here the height is what must divide evenly, into 14 parts.
    EXPECT_EQ(h % 14, 0);
}
}  // namespace
