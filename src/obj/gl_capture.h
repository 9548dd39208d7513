// The drawing recorder.  The aircraft is drawn through one gl_capture: made
// without an output path it hands every call straight to OpenGL; made with
// one it draws nothing, cuts the primitives into triangles carried through
// the static transforms, turns the transforms driven by a dataref into
// animation blocks, and writes the whole recording as a version-800 object
// file (write_obj8, or at the latest its destructor).
#pragma once

#include <map>
#include <string>
#include <vector>

// One static transform not yet written as text: a translation keeps its
// scaled offset in x, y, z; a rotation its axis and its angle (degrees).
struct capture_transform {
    bool is_rotation;
    float x, y, z;
    float angle;
};

// The state of one push level.
struct capture_anim_state {
    bool anim_open = false;                  // an "ANIM_begin" of this level is still open
    std::vector<capture_transform> pending;  // static transforms since the last block opened
    float matrix[16];                        // column-major, applied to every recorded vertex

    capture_anim_state();
    void assign(const capture_anim_state& other);
};

// Appends the index lines of an object file: "IDX10" lines for every full
// group of ten, then one "IDX" line per remaining index.
void obj8_index_lines(std::string& out, const std::vector<int>& indices);

class gl_capture {
public:
    // path null: pass-through.  texture null writes "//"; hard null writes no
    // hard surface.  scale multiplies every recorded position, translation
    // and light position.
    gl_capture(const char* path, const char* texture, const char* hard, float scale);
    ~gl_capture();
    gl_capture(const gl_capture&) = delete;
    gl_capture& operator=(const gl_capture&) = delete;

    bool is_recording() const { return recording != 0; }

    void begin(int mode);
    void end();
    void front_face(int mode);
    void normal3f(float x, float y, float z);
    void normal3fv(const float* p);
    void tex_coord2f(float s, float t);
    void vertex3f(float x, float y, float z);
    void vertex3fv(const float* p);
    void rotatef(float angle, float x, float y, float z);
    void translatef(float x, float y, float z);
    // dataref null or empty: the transform is static.
    void anim_rotate(float angle, float x, float y, float z, const char* dataref);
    void anim_translate(float x, float y, float z, const char* x_dataref, const char* y_dataref,
                        const char* z_dataref);
    void push_matrix();
    void pop_matrix();
    void add_named_light(float x, float y, float z, const char* name);

    // Writes the recording (recording mode only; once).  The file is written
    // to a temporary beside it and renamed, every write and the close checked;
    // on failure the old file stays and false comes back.  Pass-through and
    // a second call return true.
    bool write_obj8();
    // The body text collected so far (TRIS and ANIM lines).
    const std::string& body_text() const { return body; }
    // The absolute output path.
    const std::string& output_path() const { return path; }

private:
    void emit_vertex(const float* v);
    void flush_tris();
    void open_anim();
    void triangulate();

    int recording;
    float scale;
    float normal[3];
    float s, t;
    std::vector<float> vertices;
    int primitive;
    int front_face_mode;
    capture_anim_state current;
    std::vector<capture_anim_state> saved;
    std::string path;
    std::string texture;
    std::vector<float> triangles;  // 8 floats per vertex, three vertices per triangle
    std::string hard;
    int run_first, run_end;
    std::string body;
    std::map<std::string, std::vector<float>> lights;
    bool written;
};
