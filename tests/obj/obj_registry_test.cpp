// The object registry: sharing by folded path, reference counts, missing
// and damaged files, reloads, and the path folding itself.
#include <gtest/gtest.h>

#include "obj/OBJ_obj.h"
#include "obj/obj_fixture.h"
#include "obj/obj_registry.h"
#include "ogl/OGL_extensions.h"
#include "ogl/tman.h"

namespace {

using registry_test = obj_gl_test;

// Four header lines without a body are enough for a successful load, and the result is an object
// without geometry or textures.
const std::string v8_header = "I\r\n800\r\nOBJ\r\n\r\n";

TEST(fold_dotdot_test, FoldsOnlyWholeDotDotComponentsWithAFolderBefore)
{
    // A component is folded away only if another one stands in front of it, so "a/b/../c" shrinks
    // while "x/../y" stays. Folding repeats: "a/b/c/../../d" becomes "a/b/../d" and then "a/d".
    // Names that merely begin with two dots are left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/../c", "a/c"},
        {"objects/a/../b.obj", "objects/b.obj"},
        {"a/b/c/../../d", "a/d"},
        {"a/b/..", "a"},
        {"x/../y", "x/../y"},
        {"../b", "../b"},
        {"objects/../b.obj", "objects/../b.obj"},
        {"a/b/..c/d", "a/b/..c/d"},
        {"a/b/...", "a/b/..."},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string path = c.first;
        fold_dotdot(path);
        EXPECT_EQ(path, c.second) << c.first;
    }
}

TEST_F(registry_test, OneRecordPerFoldedPathWithReferenceCounts)
{
    // Two files share a name in different folders, so that the path "objects/../b.obj", which is
    // not folded, has a file of its own to open.
    root.write("objects/b.obj", v8_header);
    root.write("b.obj", v8_header);
    OBJ_obj* first = obj_load("objects/a/../b.obj", 0x40000, 2, 2, 0);
    OBJ_obj* second = obj_load("objects/b.obj", 0x40000, 2, 2, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Each successful load takes one reference, whichever spelling of the path was used.
    EXPECT_EQ(first->ref_count, 2);
    EXPECT_EQ(first->path, "objects/b.obj");
    EXPECT_EQ(first->tex_day, tman_get(3));
    OBJ_obj* other = obj_load("objects/../b.obj", 0x40000, 2, 2, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(obj_registry_find("objects/../b.obj"), other);

    // After the last release the path is gone and the next load reads the
    // file again (here a damaged one).
    obj_release(first);
    // The count went from 2 to 1, so the record must still be found; the next release takes it to
    // 0.
    EXPECT_EQ(obj_registry_find("objects/b.obj"), first);
    obj_release(second);
    EXPECT_EQ(obj_registry_find("objects/b.obj"), nullptr);
    root.write("objects/b.obj", "I\r\n900\r\nOBJ\r\n");
    // Null can only come from a fresh read, since a record still held in the registry would have
    // been returned instead.
    EXPECT_EQ(obj_load("objects/b.obj", 0x40000, 2, 2, 0), nullptr);
    obj_release(other);
    EXPECT_EQ(obj_registry_find("objects/../b.obj"), nullptr);
}

TEST_F(registry_test, MissingAndDamagedFilesGiveNullAndTheirLogLines)
{
    root.write("objects/bad.obj", "I\r\n900\r\nOBJ\r\n");
    root.write("objects/old.obj", "I\r\n2\r\n");
    EXPECT_EQ(obj_load("objects/none.obj", 0x40000, 2, 2, 0), nullptr);
    // This must be checked before the next load, which asks for the same missing file with other
    // flags and does write the message.
    EXPECT_EQ(log_text().find("Failed to open"), std::string::npos);
    EXPECT_EQ(obj_load("objects/none.obj", 0x200000, 2, 2, 0x100), nullptr);
    EXPECT_EQ(obj_load("objects/bad.obj", 0x40000, 2, 2, 0), nullptr);
    std::string log = log_text();
    EXPECT_NE(log.find("Failed to open objects/none.obj: the file cannot be opened.\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to open objects/bad.obj: bad version.\n"), std::string::npos) << log;
    // A failed first load leaves nothing registered, so there is no record to release.
    EXPECT_EQ(obj_registry_find("objects/none.obj"), nullptr);
    EXPECT_EQ(obj_registry_find("objects/bad.obj"), nullptr);
    // A version-2 file has no type word and still loads.
    OBJ_obj* old = obj_load("objects/old.obj", 0x40000, 2, 2, 0);
    ASSERT_NE(old, nullptr);
    obj_release(old);
}

TEST_F(registry_test, ForcedReloadReadsIntoTheSameRecord)
{
    root.write("objects/r.obj", v8_header);
    OBJ_obj* obj = obj_load("objects/r.obj", 0x40000, 2, 2, 0x4);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->flags & need_geo_in_sysmem);  // a cockpit object keeps its geometry
    // The name is set by hand as a marker; the file has no TEXTURE line, so only a preserved field
    // can still hold it after the reloads.
    obj->tex_day_name = "kept.png";
    OBJ_obj* again = obj_load("objects/r.obj", 0x40000, 2, 2, load_force_reload);
    EXPECT_EQ(again, obj);
    // A forced reload counts as a load and takes its own reference.
    EXPECT_EQ(obj->ref_count, 2);
    // The flags are replaced, not added to: need_geo_in_sysmem from the first load is gone.
    EXPECT_EQ(obj->flags, static_cast<uint32_t>(load_force_reload));
    // A reload of a file that went bad gives null and leaves the record
    // registered, emptied, with its holders' references.
    root.write("objects/r.obj", "I\r\n900\r\nOBJ\r\n");
    EXPECT_EQ(obj_load("objects/r.obj", 0x40000, 2, 2, load_force_reload), nullptr);
    EXPECT_EQ(obj_registry_find("objects/r.obj"), obj);
    EXPECT_EQ(obj->lods, nullptr);
    EXPECT_EQ(obj->tex_day, tman_get(3));
    EXPECT_EQ(obj->tex_day_name, "kept.png");
    // Two releases are enough because the failed reload took no reference.
    obj_release(obj);
    obj_release(obj);
    EXPECT_EQ(obj_registry_find("objects/r.obj"), nullptr);
}

TEST_F(registry_test, DestroyingAnUploadedObjectGivesItsGeometryBack)
{
    // The memory figure is a running total over all objects, so the test compares against its
    // value at the start.
    float start = obj_geometry_memory();
    OBJ_obj* obj = new OBJ_obj;
    float v[8] = {1, 2, 3, 0, 1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) geo_pool_add_vertex(&obj->geo, v);
    obj->geo.indices = {0, 1, 2, 2, 1, 3};
    upload_obj_geometry(&obj->geo);
    geo_pool_drop_memory(&obj->geo);
    // Four vertices of eight floats make 4 * 32 = 128 bytes. The six indices do not count, and
    // dropping the copy in main memory does not lower the figure.
    EXPECT_EQ(obj_geometry_memory(), start + 4 * 32);
    // The buffer's name is copied now because it cannot be read through the object once that is
    // deleted.
    GLuint buffer = obj->geo.vbo->array_buffer;
    delete obj;
    EXPECT_EQ(obj_geometry_memory(), start);
    EXPECT_FALSE(OGL_caps.glIsBufferARB(buffer));
}

}  // namespace
