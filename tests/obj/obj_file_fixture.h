// Object files written by the tests and loaded through obj_load, with a
// small lights table of our own and the program's condition table.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "obj/OBJ_obj.h"
#include "obj/obj_fixture.h"
#include "obj/obj_lights.h"
#include "obj/obj_registry.h"
#include "ogl/REN_conditions.h"

class obj_file_test : public obj_gl_test {
protected:
    static constexpr const char* v8_header = "I\r\n800\r\nOBJ\r\n\r\n";
    static constexpr const char* v7_header = "I\r\n700\r\nOBJ\r\n\r\n";
    static constexpr const char* v2_header = "I\r\n2\r\n";

    void SetUp() override
    {
        obj_gl_test::SetUp();
        root.write("lites/atlas.png", read_file(std::string(FRAMBECK_ROOT_DIR) +
                                                "/Resources/bitmaps/world/lites/lights_atlas.png"));
        root.write("lites/lights.txt",
                   "I\r\n850 version\r\nLIGHT_SPECS\r\n\r\nTEXTURE atlas.png\nX_DIVISIONS 4\nY_DIVISIONS 4\n"
                   "BILLBOARD_HW object_v7 1 1 1 1 0.6 1 0 0 0 0 0 0 0 0 0 1\n"
                   "BILLBOARD_HW obs_red_night 1 0 0 1 1.5 1 0 0 0 0 0 0 0.8 0 1 0\n"
                   "BILLBOARD_HW obs_strobe_night 1 1 1 1 2.0 2 1 0 0 0 0 0 1 0 1 0\n"
                   "BILLBOARD_HW two_part 1 1 0 1 1.0 1 0 0 0 0 0 0 0 0 0 1\n"
                   "SPILL_HW_DIR two_part 1 1 0 1 5.0 0 0 -1 0.8 1\n"
                   "SPILL_HW_DIR only_spill 1 1 1 1 7.0 0 0 -1 0.5 1\n"
                   "LIGHT_PARAM_DEF param_glow 2 SIZE INDEX\n"
                   "BILLBOARD_HW param_glow 1 1 1 1 SIZE 1 0 0 0 0 0 0 INDEX 1 1\n");
        load_lights_txt("lites/lights.txt");
        std::vector<condition_var_t> table;
        REN_condition_vars_init(table);
        set_obj_conditions(table, 0);
        clear_log();
    }
    void TearDown() override
    {
        for (OBJ_obj* o : loaded) {
            while (o->ref_count > 1) obj_release(o);
            obj_release(o);  // the last one destroys it
        }
        loaded.clear();
        std::vector<condition_var_t> table;
        REN_condition_vars_init(table);
        set_obj_conditions(table, 0);
        obj_gl_test::TearDown();
    }

    // Writes the file and loads it; an object loaded before from the same
    // path is released first, so each load reads the file afresh.  The
    // default flags keep the geometry in memory for the tests to look at.
    OBJ_obj* load(const std::string& text, int flags = load_cockpit_ok, const std::string& path = "objects/t.obj")
    {
        if (OBJ_obj* old = obj_registry_find(path)) {
            for (auto it = loaded.begin(); it != loaded.end(); ++it)
                if (*it == old) {
                    loaded.erase(it);
                    break;
                }
            while (old->ref_count > 1) obj_release(old);
            obj_release(old);
        }
        root.write(path, text);
        OBJ_obj* o = obj_load(path, 0x40000, 2, 0, flags);
        if (o) loaded.push_back(o);
        return o;
    }
    OBJ_obj* load8(const std::string& body, int flags = load_cockpit_ok) { return load(v8_header + body, flags); }

    static obj_lod* lod_at(OBJ_obj* o, int n)
    {
        obj_lod* l = o->lods;
        while (l && n--) l = l->next;
        return l;
    }
    // The command types of one LOD.
    static std::vector<int> types(OBJ_obj* o, int n = 0)
    {
        std::vector<int> out;
        if (obj_lod* l = lod_at(o, n))
            for (const obj_cmd& c : l->cmds) out.push_back(c.type);
        return out;
    }
    // The first command of a type in LOD n, or null.
    static const obj_cmd* find_cmd(OBJ_obj* o, int type, int n = 0)
    {
        if (obj_lod* l = lod_at(o, n))
            for (const obj_cmd& c : l->cmds)
                if (c.type == type) return &c;
        return nullptr;
    }
    static int count_of(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    std::vector<OBJ_obj*> loaded;
};
