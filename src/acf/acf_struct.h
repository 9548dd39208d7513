// The aircraft record: one aircraft as plain data.  Every subsystem reads and
// writes its fields directly; a field's name is also its property name in the
// aircraft file.  Lengths are in feet, angles in degrees (unless the name
// gives another unit); x is lateral, y vertical, z longitudinal.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "acf/acf_fields.h"
#include "acf/acf_part.h"
#include "acf/acf_refs.h"
#include "acf/wpn_struct.h"
#include "base/file_ops.h"
#include "panel/pnl_inst.h"

struct flt_struct;

// Engine kinds (acf_engn::_type).
enum acf_engine_kind { RCP_CRB = 0, RCP_INJ, TRB_FRE, ELE, JET_LOB, JET_HIB, ROC, TIP, TRB_FIX };

// Sizes of the member vectors after a reset.
enum {
    acf_num_cgpt = 20,
    acf_num_engn = 8,
    acf_num_prop = 8,
    acf_num_wing = 56,
    acf_num_part = 95,
    acf_num_gear = 10,
    acf_num_aux_points = 9,
    acf_num_door = 20,
    acf_num_sbrk = 4,
    acf_num_slid = 24,
    acf_num_wpna = 24,
    acf_num_wpn_slots = 25,
    acf_edited_weapon_slot = 24,  // the weapon slot of the weapon edited in window 909
    acf_num_slots = 20,
    acf_num_fail = 533,  // failure indices
    acf_num_annun = 183  // annunciator indices
};

// Weight-and-balance station.
struct acf_cgpt {
    float _w_max, _w_test, _w_now, _z_ref;
    std::string _name;
};

// One element carries the control surface when its flag is set; the two
// floats are the derived first element and one past the last element.
#define ACF_WING_SURFACE(s) \
    int32_t s[10];          \
    float s##_first;        \
    float s##_end;

// Wing-like part: part indices 0-55 (propellers 0-7, wings and stabilisers
// 8-19, miscellaneous wings 20-39, pylons 40-55).
struct acf_wing {
    float _is_right_mult;  // +1 right or single surfaces, -1 the left ones
    int32_t _rev_con;
    int32_t _els;  // elements along the span, at most 10
    float _Croot, _Ctip, _semilen_SEG, _semilen_JND, _average_mac, _chord_piv, _oswalds_e, _AR_geo, _TR_geo,
        _delta_fac, _sla1_effect, _sla2_effect, _base_wash_subsonic, _base_wash_supersonic;
    float _dihed_design, _dihed_full_up, _dihed_root_inc;
    int32_t _var_dihed;
    float _sweep_design, _sweep_full_aft, _sweep_root_inc;
    int32_t _var_sweep;
    float _incid_full_up, _incid_chrd_inc;
    int32_t _var_incid;
    float _retract_max, _retract_now;
    int32_t _var_retract;
    float _dihed_el[10], _sin_dihed_el[10], _cos_dihed_el[10];
    float _chord_for_RIB[11], _c_off_for_RIB[11], _c_rat_for_RIB[11];
    float _incidence[10], _inc_incid[10];
    int32_t _inc_ailn1[10], _inc_ailn2[10], _inc_elev1[10], _inc_elev2[10], _inc_rudd1[10], _inc_rudd2[10],
        _inc_vect[10], _inc_trim[10];
    ACF_WING_SURFACE(_ailn1)
    ACF_WING_SURFACE(_ailn2)
    ACF_WING_SURFACE(_elev1)
    ACF_WING_SURFACE(_elev2)
    ACF_WING_SURFACE(_rudd1)
    ACF_WING_SURFACE(_rudd2)
    ACF_WING_SURFACE(_spoi1)
    ACF_WING_SURFACE(_spoi2)
    ACF_WING_SURFACE(_yawbr)
    ACF_WING_SURFACE(_sbrk1)
    ACF_WING_SURFACE(_sbrk2)
    ACF_WING_SURFACE(_flap1)
    ACF_WING_SURFACE(_flap2)
    int32_t _slat1[10], _slat2[10];
    float _ca_xyz[20][3], _co_xyz[20][3];
    float _crib_x_arm[11], _crib_y_arm[11], _crib_z_arm[11];  // rib positions, aircraft coordinates
    // Root and tip airfoils.
    aifl_ref _afl_file_R0, _afl_file_R1, _afl_file_T0, _afl_file_T1;

    // The airfoil slots in order R0, R1, T0, T1 (k = 0..3).
    aifl_ref& afl_slot(int k);
};

struct acf_engn {
    int32_t _type;  // acf_engine_kind
    int32_t _engn_freewheels;
    int32_t _engn_clutch_EQ;
    float _engn_mass;
    float _engn_mi_rpm;
    float _exhaust_os_xyz[3];
};

struct acf_prop {
    int32_t _prop_type;  // 0 fixed pitch, 1 constant speed, 2 manual pitch, 3 main rotor,
                         // 4 constant tip Mach, 5 tail rotor, 6 lift fan, 7 vertical-lift cyclic
    int32_t _prop_ducted;
    float _prop_dir;
    float _num_blades;
    float _prop_mass;
    float _prop_mi_rpm;
    int32_t _prop_clutch_EQ;
    float _prop_gear_rat;
    float _min_pitch;
    float _max_pitch;
    float _des_rpm_prp;
    float _des_kts_acf;
    float _discarea;
    float _ringarea[10];
};

// Landing-gear leg: 35 words.
struct acf_gear {
    int32_t _gear_type;  // 0 = no gear on this leg
    int32_t _gear_castors;
    int32_t _gear_brakes;
    float _dep_rat;  // deployed ratio
    float _leg_len, _cyc_time, _scon, _damp, _stat_def, _strut_comp, _gear_def_empty, _gear_def_gross,
        _gear_load_fraction, _eagle_claw_deg, _strut_s1, _strut_t1, _strut_s2, _strut_t2, _steerdeg_lospeed,
        _steerdeg_hispeed, _tire_radius, _tire_swidth, _tire_mi;
    // Attachment point and the leg's lateral, longitudinal and axial angles
    // extended (E), retracted (R) and now (N).
    float _gear_x, _latE, _lonE, _axiE;
    float _gear_y, _latR, _lonR, _axiR;
    float _gear_z, _latN, _lonN, _axiN;
};
static_assert(sizeof(acf_gear) == 35 * 4, "acf_gear is 35 words");

// Hinged panel: gear door or speed brake.
struct acf_door {
    int32_t _type;  // 0 = absent
    float _area;
    float _xyz[3];
    float _geo[4][4][3];  // corner grid of the panel
    float _nrm[4][4][3];
    float _axi_rot, _inn_s1, _out_s1, _ext_ang, _inn_t1, _out_t1, _ret_ang, _inn_s2, _out_s2, _ang_now, _inn_t2,
        _out_t2;
};

struct acf_slid {
    float _slider_time;
    float _slider_power;
    int32_t _slider_has_dataref;
    std::string _dataref_str;
};

// Gear attachment modes (acf_attach::_gear_attach_mode).
enum { attach_strut = 0, attach_strut_v9 = 1, attach_wheel_v9 = 2 };

// Something placed on the aircraft: a weapon, an object or a light.
struct acf_attach {
    std::string _v10_att_file_stl;  // file path
    int32_t _v10_att_part;          // parent part index; -1 = the aircraft itself
    int32_t _v10_steers_with_gear;
    int32_t _gear_attach_mode;
    int32_t _v10_is_internal;
    // Reference values relative to the parent, and the derived placement.
    float _v10_att_x_acf_prt_ref, _v10_att_psi_ref, placed_x, placed_psi;
    float _v10_att_y_acf_prt_ref, _v10_att_the_ref, placed_y, placed_the;
    float _v10_att_z_acf_prt_ref, _v10_att_phi_ref, placed_z, placed_phi;
    int32_t preview_hidden;  // hidden in the preview; not stored in the file

    acf_attach() { acf_attach_init(); }
    // Path empty, parent -1 (the aircraft), mode strut, every value 0.
    void acf_attach_init();
    // Derives the placed position and angles from the reference values and
    // the parent part of the aircraft in acf_slots[slot] (veh_planes_veh.cpp).
    void acf_attach_place(int slot);
};

// Attached 3-D object.
struct acf_obja : acf_attach {
    int32_t _obj_flags = 0;
    obj_ref obj;  // the loaded object
};

// Light kinds (acf_lite::_lite_type).
enum {
    lite_landing = 0,
    lite_taxi,
    lite_spot,
    lite_generic,
    lite_nav_left,
    lite_nav_right,
    lite_nav_tail,
    lite_strobe,
    lite_beacon_rotate,
    lite_beacon_strobe
};

// The light kind names by _lite_type (0..9), null after the last.
extern const char* const lite_type_names[11];

struct acf_lite {
    int32_t _hide = 0;
    acf_attach attach;  // position and parent of the light
    int32_t _lite_type = 0;
    int32_t _index = 0;
    float _dist = 0;
    float _width = 0;
    float _rgb[3] = {0, 0, 0};

    acf_lite() = default;
    acf_lite(int type, float x, float y, float z, int index, float dist, float width)
    {
        acf_lite_init(type, x, y, z, index, dist, width);
    }
    void acf_lite_init(int type, float x, float y, float z, int index, float dist, float width);
};

struct acf_aux_point {
    float v[3];
};

// A flex arc bends a straight line onto a circle: a point at distance a along
// the line moves along it by sin(a angle / span) radius - a and across it by
// (1 - cos(a angle / span)) radius; an angle under 0.001 bends nothing.
struct acf_flex_arc {
    float angle;   // radians
    float radius;  // feet
    float span;    // feet
};

// Four light-equipment ints.
struct acf_lite_equip {
    int32_t _land_lite_off_on_retract_EQ;
    int32_t _taxi_lite_off_on_retract_EQ;
    int32_t old_wing_tip_lites;  // set by the old-file conversion: wants wing-tip nav and strobe lights
    int32_t old_tail_nav_lites;  // set by the old-file conversion: wants tail navigation lights
};

// The fixed block: everything from `version` through the contact points is
// plain data, cleared as one block by the reset.
struct acf_fixed {
    int32_t version;  // file version last read or written (1004 after a write)
    ACF_TEXT_FIELDS(ACF_DECLARE_FIELD)
    ACF_FIELDS_1(ACF_DECLARE_FIELD)
    // Starter group: _starter_rat is the older name of _starter_torque_rat.
    union {
        float _starter_rat;
        float _starter_torque_rat;
    };
    float _starter_max_rpm_rat;
    ACF_FIELDS_2(ACF_DECLARE_FIELD)
    ACF_FIELDS_AP_CUSTOM(ACF_DECLARE_FIELD)
    ACF_FIELDS_AP_PRESEL(ACF_DECLARE_FIELD)
    ACF_FIELDS_3(ACF_DECLARE_FIELD)
    ACF_FAIL_FIELDS(ACF_DECLARE_FIELD)
    ACF_FIELDS_4(ACF_DECLARE_FIELD)
    ACF_FIELDS_5(ACF_DECLARE_FIELD)
};

struct acf_struct : acf_fixed {
    // Owned strings.
    std::string _callsign;
    std::string _part_descrip[95];   // one per part index
    std::string _ann_wav_file[183];  // one sound file per annunciator index

    // Sub-record vectors (sizes after a reset in brackets).
    std::vector<acf_cgpt> _cgpt;                 // [20] weight-and-balance stations
    std::vector<acf_engn> _engn;                 // [8]
    std::vector<acf_prop> _prop;                 // [8]
    std::vector<acf_wing> _wing;                 // [56] part index 0-55
    std::vector<acf_part> _part;                 // [95] part index 0-94
    std::vector<acf_gear> _gear;                 // [10] gear legs (part index 85 + leg)
    std::vector<acf_aux_point> acf_aux_points;   // [9] filled only by the old-file conversion
    std::vector<acf_door> _door;                 // [20] gear doors
    std::vector<acf_door> _sbrk;                 // [4] speed-brake panels
    std::vector<acf_slid> _slid;                 // [24] sliders
    std::vector<acf_attach> _wpna;               // [24] weapon attachments
    std::vector<acf_obja> _obja;                 // [0] attached objects
    std::vector<pnl_inst> panel_insts;           // [1] 2-D panel's instruments, then the 3-D panel's

    // Number of 2-D panel instruments = index of the first 3-D instrument.
    union {
        int32_t _panel_inst_3d;
        int32_t panel_2d_count;
    };

    std::vector<acf_lite> _lite;  // [0]
    acf_lite_equip _lite_equip;

    std::vector<wpn_struct> wpn_slots;  // [25] 0-23 the hard-points, then the edited weapon

    std::string acf_path;  // relative to the root folder; empty until a new aircraft is saved
    // The file this record was read from or last written to, with its stamp
    // then; empty while it has none of its own (a new aircraft, one left by
    // a failed read or read only in part).
    own_file_record acf_own_file;
    // True when the last read of this record stopped short of its file's
    // end (a damaged or cut-short file): the record is not the whole file,
    // and a save would lose what was not read.
    bool acf_read_in_part = false;
    // Why the last read refused the file, when the reader could tell (an
    // old file cut short inside its fixed blocks); empty otherwise.
    std::string acf_refused_why;
    int32_t is_modified;   // the changed mark
    int32_t acf_slot;      // this record's index in acf_slots
    int32_t is_edited_slot;  // 1 for slot 0
    flt_struct* acf_flt;   // the flight-model record of the same slot

    tex_ref paint_tex[4];  // paint, its lit version, second paint, its lit version
    tex_ref display_tex;   // owned by the aircraft display rebuild
    obj_ref cockpit_objs[2];  // drawn for the inner views, for the outer views
    float bounding_sphere[4];  // centre x, y, z and radius, computed by the display rebuild
    // Set by the motion step: 0-7 the blades of propellers 0-7, 8 the wing.
    acf_flex_arc flex_arcs[9] = {};

    std::string _spot_name_3d[3];

    acf_struct();

    // After a successful read or write of the aircraft file
    // (veh_planes_read.cpp): runs the design checks in order and reports the
    // first that fails in a kind-1 alert; when none fails, clears is_modified.
    void acf_design_checks();
    // (Re)loads both cockpit_objs from the objects beside the aircraft file.
    void acf_cockpit_obj_names();
    // Turns the light-equipment flags of files of version 1001 and older
    // into light records.
    void acf_migrate_old_lights();
    // Writes an error about this aircraft to the log, naming its file.
    void acf_error_message(const char* source, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    // Brings the record to an empty new aircraft in slot `slot`.
    void acf_reset_new(int slot);
    // Default autopilot responses from _m_max.
    void acf_default_autopilot();
    // Default governor gains.
    void acf_default_governor();
    // Default fuel-consumption figures of one engine kind (0..8).
    void acf_default_sfc(int engine_type);
    // Default layout of the parts on the paint images (variant 0).
    void acf_default_paint_coords(int variant);
    // The file-name part of acf_path: after its last "/", or the whole path
    // when it has none (or only a leading one).
    void acf_file_name(std::string& out) const;
    // The weapon edited in window 909 (weapon slot acf_edited_weapon_slot);
    // null while the slots are not made.
    wpn_struct* edited_weapon();
    // Marks what an edit changed, so that Quit, New and Open ask before it
    // is lost: the edited weapon when the_weapon is set, else the aircraft.
    void mark_changed(bool the_weapon);

    // Derived data (acf_derived.cpp): recomputes every member that follows
    // from others; cheap enough to run every frame, and a second pass
    // changes nothing.
    void acf_update_derived();
    // Copies the shape of wing part src onto wing part dst (both 0-55),
    // mirrored across the centre line when mirror is nonzero.
    void acf_copy_part(int src, int dst, int mirror);

    // Record queries and geometry helpers (veh_planes_veh.cpp).
    int has_this_thru(int index, int search_type) const;
    int acf_part_present(int part) const;
    int has_this_part(int part) const;
    void acf_landing_lights(std::set<int>& set) const;
    int acf_sfc_missing(int engine) const;
    float acf_control_deflection(int wing, float r, int surface) const;
    void acf_wing_point(int wing, float x, float y, float z, float a1, float a2, float s_sw, float c_sw, float s_dh,
                        float c_dh, float incidence, float& out_x, float& out_y, float& out_z) const;
    float acf_compress_factor(float sigma, float mach) const;
};

// The 20 aircraft slots; slot 0 is the aircraft being edited, slot 1 holds
// an aircraft read only to import parts from.  Created once at start-up.
extern std::vector<acf_struct> acf_slots;

// The file path of the edited aircraft (slot 0's acf_path); "" before the
// slots exist.
std::string acf_edited_path();

// Hooks set by the application at start-up (app_install_hooks); each is
// skipped while null.  acf_rebuild_display_hook: the derived-data update
// asks the aircraft's display to be rebuilt (reload, outline, touch-up).
// acf_panel_background_hook: the aircraft reader asks for the panel
// background image of the aircraft it just read.
extern void (*acf_rebuild_display_hook)(int reload, int outline, int touch_up);
extern void (*acf_panel_background_hook)();

// Whether a slot of the edited aircraft's panel_insts (aircraft slot 0)
// belongs to panel 0 (2-D) or 1 (3-D).
bool inst_in_panel(int slot, int panel);
