// The controls of a recorded frame that stand across a panel's edge: a
// control's painted box must lie inside a panel with a point to spare, or
// outside it with a point between them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "ogl/OGL_draw_record.h"

// One line per control box of owner kind `kind` ("button") that stands on
// or across the edge of a panel in OGL_draw_record, naming both boxes.
inline std::vector<std::string> controls_across_panel_edges(const std::string& kind)
{
    std::vector<const OGL_draw_item*> panels, controls;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what == draw_panel) panels.push_back(&it);
        if (it.what == draw_box && it.owner >= 0 &&
            OGL_draw_record.owners[static_cast<size_t>(it.owner)].kind == kind)
            controls.push_back(&it);
    }
    std::vector<std::string> out;
    for (const OGL_draw_item* c : controls)
        for (const OGL_draw_item* p : panels) {
            const bool inside = c->x0 >= p->x0 + 1 && c->x1 <= p->x1 - 1 && c->y0 >= p->y0 + 1 && c->y1 <= p->y1 - 1;
            const bool apart = c->x1 <= p->x0 - 1 || c->x0 >= p->x1 + 1 || c->y1 <= p->y0 - 1 || c->y0 >= p->y1 + 1;
            if (inside || apart) continue;
            std::ostringstream line;
            line << OGL_draw_record.owners[static_cast<size_t>(c->owner)].caption << " [" << c->x0 << " " << c->y0
                 << " " << c->x1 << " " << c->y1 << "] on the edge of the panel [" << p->x0 << " " << p->y0 << " "
                 << p->x1 << " " << p->y1 << "]";
            out.push_back(line.str());
        }
    return out;
}
