// The drawing recorder: pass-through to OpenGL, or recording into one
// version-800 object file.
#include "obj/gl_capture.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "base/file_ops.h"
#include "base/number_text.h"
#include "ogl/OGL_matrix.h"
#include "platform/plat_numbers.h"

capture_anim_state::capture_anim_state() { mat_identity(matrix); }
// Takes over all three parts together: the pending list and the matrix describe the same static
// transforms, and anim_open tells whether an ANIM_begin at this level still needs its ANIM_end.
void capture_anim_state::assign(const capture_anim_state& other)
{
    anim_open = other.anim_open;
    pending = other.pending;
    std::memcpy(matrix, other.matrix, sizeof(matrix));
}

// A null out_path selects pass-through for the whole life of the object. Otherwise calls are
// recorded and the path is resolved here, ahead of the write. The run starts at -1, -1, meaning no
// triangles are waiting for a TRIS line.
gl_capture::gl_capture(const char* out_path, const char* tex, const char* hard_name, float sc)
    : recording(out_path != nullptr), scale(sc), normal{0, 1, 0}, s(0), t(0), primitive(-1),
      front_face_mode(GL_CW), texture(tex ? tex : "//"), run_first(-1), run_end(-1), written(false)
{
    if (out_path) {
        path = out_path;
        full_path(path);
    }
    if (hard_name) hard = hard_name;
}

// Writes the recording if write_obj8 was not called before; the result is lost here, so a caller
// that wants to know about a failed write must call it directly.
gl_capture::~gl_capture() { write_obj8(); }

void gl_capture::begin(int mode)
{
    if (!recording) {
        glBegin(static_cast<GLenum>(mode));
        return;
    }
    primitive = mode;
    vertices.clear();
}

void gl_capture::end()
{
    if (!recording) {
        glEnd();
        return;
    }
    // Winding is settled here from the front_face_mode in force at this moment, so one mode holds
    // for the whole primitive.
    triangulate();
    vertices.clear();
    primitive = -1;
}

void gl_capture::front_face(int mode)
{
    if (!recording)
        glFrontFace(static_cast<GLenum>(mode));
    else
        front_face_mode = mode;
}

void gl_capture::normal3f(float x, float y, float z)
{
    if (!recording) {
        glNormal3f(x, y, z);
        return;
    }
    normal[0] = x, normal[1] = y, normal[2] = z;
}

void gl_capture::normal3fv(const float* p) { normal3f(p[0], p[1], p[2]); }

void gl_capture::tex_coord2f(float s_, float t_)
{
    if (!recording) {
        glTexCoord2f(s_, t_);
        return;
    }
    s = s_, t = t_;
}

// Bakes the transforms gathered so far into the vertex. Positions are scaled first, and translatef
// scales its offsets too, so both are in file units: with scale 2, a translation of 3 and an x of
// 1 give 2 * 1 + 2 * 3 = 8. The fourth component is 1 for the position and 0 for the normal, which
// keeps translations out of the normal.
void gl_capture::vertex3f(float x, float y, float z)
{
    if (!recording) {
        glVertex3f(x, y, z);
        return;
    }
    const float P[4] = {scale * x, scale * y, scale * z, 1};
    const float N[4] = {normal[0], normal[1], normal[2], 0};
    float p[4], n[4];
    mat_transform(current.matrix, P, p);
    mat_transform(current.matrix, N, n);
    const float v[8] = {p[0], p[1], p[2], n[0], n[1], n[2], s, t};
    vertices.insert(vertices.end(), v, v + 8);
}

void gl_capture::vertex3fv(const float* p) { vertex3f(p[0], p[1], p[2]); }

void gl_capture::rotatef(float angle, float x, float y, float z)
{
    if (angle == 0) return;
    if (!recording) {
        glRotatef(angle, x, y, z);
        return;
    }
    // Each static transform is kept twice: in the matrix for vertices recorded before a block
    // opens, and in the pending list, which open_anim writes out if one does.
    current.pending.push_back({true, x, y, z, angle});
    mat_rotate(current.matrix, angle, x, y, z);
}

void gl_capture::translatef(float x, float y, float z)
{
    if (x == 0 && y == 0 && z == 0) return;
    if (!recording) {
        glTranslatef(x, y, z);
        return;
    }
    current.pending.push_back({false, scale * x, scale * y, scale * z, 0});
    mat_translate(current.matrix, scale * x, scale * y, scale * z);
}

namespace {
// A number of the object written: one that is not finite is written as
// every writer of the program writes it (finite_for_file), and logged.
double kept(float v) { return finite_for_file(v, "a number of the captured object"); }
}  // namespace

namespace {
bool named(const char* dataref) { return dataref && dataref[0]; }
}  // namespace

void gl_capture::anim_rotate(float angle, float x, float y, float z, const char* dataref)
{
    if (!recording) {
        glRotatef(angle, x, y, z);
        return;
    }
    if (!named(dataref)) {
        rotatef(angle, x, y, z);
        return;
    }
    // Must come before the line below: it ends the current TRIS run and writes the pending static
    // transforms, which this rotation has to follow. The key pairs map a dataref value of 0 to 0
    // degrees and 90 to 90, so the value itself is the angle and the angle argument is not
    // recorded.
    open_anim();
    char line[2048];
    plat::snprintf_c(line, sizeof line, "ANIM_rotate %f %f %f  0 90 0 90 %s\n", kept(x), kept(y), kept(z), dataref);
    body += line;
}

void gl_capture::anim_translate(float x, float y, float z, const char* xr, const char* yr, const char* zr)
{
    if (!recording) {
        glTranslatef(x, y, z);
        return;
    }
    const bool ax = named(xr), ay = named(yr), az = named(zr);
    // Axes driven by a dataref are passed as 0, leaving only the fixed part to join the pending
    // list. This has to precede open_anim, which writes that list ahead of the animated
    // translations.
    translatef(ax ? 0 : x, ay ? 0 : y, az ? 0 : z);
    if (!ax && !ay && !az) return;
    open_anim();
    char line[2048];
    if (ax) {
        std::snprintf(line, sizeof line, "ANIM_trans 0 0 0 1 0 0   0 1 %s\n", xr);
        body += line;
    }
    if (ay) {
        std::snprintf(line, sizeof line, "ANIM_trans 0 0 0 0 1 0   0 1 %s\n", yr);
        body += line;
    }
    if (az) {
        std::snprintf(line, sizeof line, "ANIM_trans 0 0 0 0 0 1   0 1 %s\n", zr);
        body += line;
    }
}

void gl_capture::push_matrix()
{
    if (!recording) {
        glPushMatrix();
        return;
    }
    // Triangles drawn so far belong to the outer level, so their TRIS line must be in the body
    // before the inner level can add to it.
    flush_tris();
    saved.push_back(current);
    // The inner level starts without a block of its own, so its first animation writes a nested
    // ANIM_begin that pop_matrix closes. Pending transforms are inherited, and the saved copy
    // brings them back for whatever is drawn after the pop.
    current.anim_open = false;
}

void gl_capture::pop_matrix()
{
    if (!recording) {
        glPopMatrix();
        return;
    }
    // A pop without its push is ignored.
    if (saved.empty()) return;
    // The inner triangles must be written before ANIM_end, or they would land outside the block
    // that moves them.
    flush_tris();
    if (current.anim_open) body += "ANIM_end\n";
    current.assign(saved.back());
    saved.pop_back();
}

void gl_capture::add_named_light(float x, float y, float z, const char* name)
{
    if (!recording || !name) return;
    std::vector<float>& list = lights[name];
    list.push_back(scale * x);
    list.push_back(scale * y);
    list.push_back(scale * z);
}

// Appends one vertex of a triangle and extends the open run. run_first and run_end form a
// half-open range counted in vertices, which equals positions in the index list because write_obj8
// makes one index per vertex.
void gl_capture::emit_vertex(const float* v)
{
    const int count = static_cast<int>(triangles.size() / 8);
    if (run_first < 0) run_first = run_end = count;
    triangles.insert(triangles.end(), v, v + 8);
    ++run_end;
}

// Turns the open run into a TRIS line: with 12 vertices recorded earlier and two triangles since,
// the range 12 to 18 gives "TRIS 12 6". Without a run both ends are -1 and nothing is written.
void gl_capture::flush_tris()
{
    if (run_end != run_first) {
        char line[256];
        std::snprintf(line, sizeof line, "TRIS %d %d\n", run_first, run_end - run_first);
        body += line;
    }
    run_first = run_end = -1;
}

void gl_capture::open_anim()
{
    flush_tris();
    // From here the block's own commands carry the transforms, so vertices go back to local
    // coordinates; keeping the matrix would apply the transforms twice.
    mat_identity(current.matrix);
    if (!current.anim_open) {
        current.anim_open = true;
        body += "ANIM_begin\n";
    }
    char line[1024];
    const std::vector<capture_transform>& list = current.pending;
    for (size_t i = 0; i < list.size();) {
        if (list[i].is_rotation) {
            const capture_transform& r = list[i];
            // Equal angles at both keys make a constant rotation.
            plat::snprintf_c(line, sizeof line, "ANIM_rotate %f %f %f %f %f 0 0 none\n", kept(r.x), kept(r.y),
                             kept(r.z), kept(r.angle), kept(r.angle));
            body += line;
            ++i;
            continue;
        }
        // Neighbouring translations are summed into one line, so (1, 0, 0) and (0, 2, 0) become 1
        // 2 0. A rotation ends the sum, since order matters across it.
        float sum[3] = {0, 0, 0};
        for (; i < list.size() && !list[i].is_rotation; ++i) {
            sum[0] += list[i].x;
            sum[1] += list[i].y;
            sum[2] += list[i].z;
        }
        plat::snprintf_c(line, sizeof line, "ANIM_trans %f %f %f %f %f %f 0 0 none\n", kept(sum[0]), kept(sum[1]),
                         kept(sum[2]), kept(sum[0]), kept(sum[1]), kept(sum[2]));
        body += line;
    }
    current.pending.clear();
}

void gl_capture::triangulate()
{
    const int n = static_cast<int>(vertices.size() / 8);
    auto v = [&](int i) { return &vertices[8 * i]; };
    const bool cw = front_face_mode == GL_CW;
    auto tri = [&](int a, int b, int c) {
        // Triangles are stored in clockwise-front order; under any other mode the corners are
        // reversed.
        if (cw) {
            emit_vertex(v(a)), emit_vertex(v(b)), emit_vertex(v(c));
        } else {
            emit_vertex(v(c)), emit_vertex(v(b)), emit_vertex(v(a));
        }
    };
    switch (primitive) {
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
    case GL_QUAD_STRIP:
        // Every odd step swaps the last two corners to keep the winding constant: four vertices
        // give (0, 1, 2) and (1, 3, 2).
        for (int i = 2; i < n; ++i) {
            if (i % 2)
                tri(i - 2, i, i - 1);
            else
                tri(i - 2, i - 1, i);
        }
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 2; i < n; ++i) tri(0, i - 1, i);
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < n; i += 4) {
            tri(i, i + 1, i + 2);
            tri(i, i + 2, i + 3);
        }
        break;
    default:
        break;
    }
}

namespace {

// The key of the vertex table: the 8 floats compared in order, exactly.
struct vertex_key {
    float f[8];
    bool operator<(const vertex_key& o) const
    {
        for (int i = 0; i < 8; ++i) {
            if (f[i] < o.f[i]) return true;
            if (o.f[i] < f[i]) return false;
        }
        return false;
    }
};

// Returns the table index of an equal vertex, adding it on first sight. The table holds pointers
// into the caller's floats, so that storage must not grow while the table is in use.
int dedup_vertex(std::map<vertex_key, int>& seen, std::vector<const float*>& table, const float* v)
{
    vertex_key k;
    std::memcpy(k.f, v, sizeof k.f);
    auto it = seen.find(k);
    if (it != seen.end()) return it->second;
    const int index = static_cast<int>(table.size());
    seen.emplace(k, index);
    table.push_back(v);
    return index;
}

}  // namespace

// Writes full groups of ten as IDX10 and the remainder singly: 23 indices give two IDX10 lines and
// three IDX lines.
void obj8_index_lines(std::string& out, const std::vector<int>& indices)
{
    char line[256];
    size_t i = 0;
    for (; i + 10 <= indices.size(); i += 10) {
        std::snprintf(line, sizeof line, "IDX10 %d %d %d %d %d %d %d %d %d %d\n", indices[i], indices[i + 1],
                      indices[i + 2], indices[i + 3], indices[i + 4], indices[i + 5], indices[i + 6], indices[i + 7],
                      indices[i + 8], indices[i + 9]);
        out += line;
    }
    for (; i < indices.size(); ++i) {
        std::snprintf(line, sizeof line, "IDX %d\n", indices[i]);
        out += line;
    }
}

bool gl_capture::write_obj8()
{
    if (!recording || written) return true;
    // Set before the work, so the destructor does not write again after an explicit call.
    written = true;
    // An animation block still open at the outermost level is closed, and
    // pushes never popped are popped, so the body stays balanced.
    while (!saved.empty()) pop_matrix();
    flush_tris();
    if (current.anim_open) {
        body += "ANIM_end\n";
        current.anim_open = false;
    }

    std::map<vertex_key, int> seen;
    std::vector<const float*> table;
    std::vector<int> indices;
    indices.reserve(triangles.size() / 8);
    // Sharing vertices shrinks the table but not the index list, so the offsets in the TRIS lines
    // already in the body stay valid. A quad's six vertices become four entries with indices 0 1 2
    // 0 2 3.
    for (size_t i = 0; i + 8 <= triangles.size(); i += 8) indices.push_back(dedup_vertex(seen, table, &triangles[i]));

    std::string out;
    char line[2048];
    out += "A\n800\nOBJ\n\n";
    out += "TEXTURE " + texture + "\n";
    std::snprintf(line, sizeof line, "POINT_COUNTS %d 0 0 %d\n\n", static_cast<int>(table.size()),
                  static_cast<int>(indices.size()));
    out += line;
    for (const float* v : table) {
        plat::snprintf_c(line, sizeof line, "VT %f %f %f  %f %f %f  %f %f\n", kept(v[0]), kept(v[1]), kept(v[2]),
                         kept(v[3]), kept(v[4]), kept(v[5]), kept(v[6]), kept(v[7]));
        out += line;
    }
    obj8_index_lines(out, indices);
    // Stands ahead of the body so that it covers every TRIS line.
    if (!hard.empty()) out += "ATTR_hard " + hard + "\nATTR_poly_os 2\n";
    out += body + "\n\n";
    for (const auto& light : lights)
        for (size_t k = 0; k + 3 <= light.second.size(); k += 3) {
            plat::snprintf_c(line, sizeof line, "LIGHT_NAMED %s %f %f %f\n", light.first.c_str(), kept(light.second[k]),
                             kept(light.second[k + 1]), kept(light.second[k + 2]));
            out += line;
        }

    x_ofstream stream;
    stream.open(path, std::ios::out | std::ios::binary);
    if (!stream.is_open() || stream.fail()) return false;
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes buffered data and can fail itself, so the state is tested both before and
    // after.
    const bool wrote = !stream.fail();
    stream.close();
    return wrote && !stream.fail();
}
