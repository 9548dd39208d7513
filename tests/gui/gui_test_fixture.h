// A real offscreen canvas whose root folder holds one set of widget skin
// images: the program's own (as the build paints them) or the
// identification set, in which every third of every cell has a flat colour
// of its own: red = 40 + 80 x column third, green = 40 + 80 x row third,
// blue = 60 + 40 x cell number (row x columns + column).
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>

#include "base/app_state.h"
#include "gui/gui_skin.h"
#include "gui/gui_widget.h"
#include "ogl/canvas_fixture.h"

class skin_canvas_test : public canvas_test {
protected:
    enum image_set { program_images, ident_images };

    // Call from SetUp of the derived fixture.
    void use_images(image_set set)
    {
        const std::string from = set == program_images
                                     ? std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/interface/"
                                     : std::string(FRAMBECK_ROOT_DIR) + "/../generated/skin_ident/";
        for (const char* name : {"scroll_btn_v.png", "scroll_btn_h.png", "scrollbar_v.png", "scrollbar_h.png",
                                 "scrollbar_corner.png", "section_disclosure.png", "splitter_v.png", "splitter_h.png",
                                 "palette.png", "cells_24x48.png", "disclose.png", "fill_box.png",
                                 "option_button.png", "show_hide.png", "lock.png", "link.png", "pop_list_surface.png",
                                 "add_keyframe.png", "delete_keyframe.png", "goto_keyframe.png"}) {
            const std::string bytes = read_file(from + name);
            if (bytes.empty() && std::string(name) == "cells_24x48.png") continue;
            ASSERT_FALSE(bytes.empty()) << from + name;
            root.write(interface_images_folder + name, bytes);
        }
        interface_images_forget();
        plat::set_current_dir(root.path());
        // As the main window sets it up: clockwise front faces, back faces culled.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
    }
    void TearDown() override
    {
        interface_images_forget();
        ui_mouse = ui_mouse_t{};
        requested_cursor = 0;
        canvas_test::TearDown();
    }

    // RGB of one pixel of the back buffer.
    struct rgb {
        int r, g, b;
        bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    };
    rgb pixel(int x, int y)
    {
        unsigned char p[4];
        read_pixel(x, y, p);
        return {p[0], p[1], p[2]};
    }
    // Column third, row third and cell number an identification pixel
    // shows; {-1, -1, -1} for any other colour.
    struct third {
        int tx, ty, cell;
        bool operator==(const third& o) const { return tx == o.tx && ty == o.ty && cell == o.cell; }
    };
    third third_at(int x, int y)
    {
        rgb c = pixel(x, y);
        int tx = (c.r - 40 + 40) / 80, ty = (c.g - 40 + 40) / 80, cell = (c.b - 60 + 20) / 40;
        if (c.r < 20 || c.g < 20 || c.b < 40 || std::abs(c.r - (40 + 80 * tx)) > 3 ||
            std::abs(c.g - (40 + 80 * ty)) > 3 || std::abs(c.b - (60 + 40 * cell)) > 3)
            return {-1, -1, -1};
        return {tx, ty, cell};
    }

    temp_folder root;
};

inline std::ostream& operator<<(std::ostream& os, const gui_rect& r)
{
    return os << "(" << r.left << ", " << r.bottom << ", " << r.right << ", " << r.top << ")";
}
inline bool operator==(const gui_rect& a, const gui_rect& b)
{
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}
