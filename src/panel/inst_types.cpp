// The instrument type table: by type number, the short name that keys an
// instrument in the panel text, and the default picture, a path relative
// to an instrument picture folder.  Generic types take "generic/" plus
// their name.
#include "panel/pnl_inst.h"

// clang-format off
#define INST_TYPE_TABLE(X) \
    X(0, "ins_tailnum", "supplement/tailnum.png") \
    X(1, "but_nav_light", "buttons/lights/but_nav_light.png") \
    X(2, "but_bea_light", "buttons/lights/but_beacon.png") \
    X(3, "but_strobe_light", "buttons/lights/but_strobe_light.png") \
    X(4, "but_taxi_light", "buttons/lights/but_taxi_light.png") \
    X(5, "but_land_light", "buttons/lights/but_land_light.png") \
    X(6, "but_hsi_12", "standard six/HSIs/but_hsi_12.png") \
    X(7, "but_hsi_12GPS", "standard six/HSIs/but_hsi_12GPS.png") \
    X(8, "but_rmi_12", "nav displays/RMIs/but_rmi_sel_12.png") \
    X(9, "but_rmi_12GPS", "nav displays/RMIs/but_rmi_sel_12GPS.png") \
    X(10, "but_disp_VORADF1", "EFIS/but_disp_VORADF1.png") \
    X(11, "but_disp_VORADF2", "EFIS/but_disp_VORADF2.png") \
    X(12, "but_hsi_arc_rose", "standard six/HSIs/but_HSI_rose_arc.png") \
    X(13, "but_map_zoom", "EFIS/but_map_zoom.png") \
    X(14, "but_map_mode", "EFIS/but_map_mode.png") \
    X(15, "but_map_mode_HSI", "EFIS/but_map_mode_HSI.png") \
    X(16, "but_SC_fdir_mode", "buttons/but_flitedir_modeSC.png") \
    X(17, "but_DC_fdir_mode", "buttons/but_flitedir_modeDC.png") \
    X(18, "but_rud_trim_reset", "buttons/but_rud_trim_reset.png") \
    X(19, "but_ail_trim_reset", "buttons/but_ail_trim_reset.png") \
    X(20, "but_ap_src", "autopilot/but_autopilot_source.png") \
    X(21, "but_knots_mach", "autopilot/autopilot select/but_knots_mach.png") \
    X(22, "but_auto_test_HM", "autopilot/but_autopilot_test_HM.png") \
    X(23, "but_auto_test_BC", "autopilot/but_autopilot_test_BC.png") \
    X(24, "but_auto_test_GA", "autopilot/but_autopilot_test_GA.png") \
    X(25, "but_battery", "buttons/but_battery.png") \
    X(26, "but_avionics", "buttons/but_avionics.png") \
    X(27, "but_inverter", "buttons/but_inverter.png") \
    X(28, "but_auto_brake", "buttons/but_autobrake.png") \
    X(29, "but_auto_feather", "buttons/but_autofeather.png") \
    X(30, "but_autoreverse", "buttons/but_autoreverse.png") \
    X(31, "but_hyd_pump_elec", "buttons/but_hydraulic_pump.png") \
    X(32, "but_gear_pump", "buttons/but_emer_gear_pump.png") \
    X(33, "but_flap_pump", "buttons/but_emer_flap_pump.png") \
    X(34, "but_gear_mute", "buttons/landing gear/but_gear_mute.png") \
    X(35, "but_beacon_mute", "buttons/but_beacon_mute.png") \
    X(36, "but_tot_ener_audio", "supplement/but_totalenergy_audio.png") \
    X(37, "but_nosmoke", "buttons/pass_no_smoking.png") \
    X(38, "but_fastbelt", "buttons/pass_fasten_belts.png") \
    X(39, "but_apu", "buttons/but_apu.png") \
    X(40, "but_HUD_power", "buttons/but_HUD_power.png") \
    X(41, "but_artstab", "buttons/but_artstab.png") \
    X(42, "but_yawdamp", "buttons/but_yawdamp.png") \
    X(43, "but_brakes", "buttons/but_brakes.png") \
    X(44, "but_arrest", "buttons/but_arrest.png") \
    X(45, "but_puffer", "buttons/but_puffer.png") \
    X(46, "but_water_scoop", "buttons/but_water_scoop.png") \
    X(47, "but_JATO", "buttons/but_JATO.png") \
    X(48, "but_chute", "buttons/but_chute.png") \
    X(49, "but_jettison", "buttons/but_jettison.png") \
    X(50, "but_drop_tank", "buttons/but_drop_tank.png") \
    X(51, "but_magnetos", "buttons/starter/but_ignition.png") \
    X(52, "but_starter_GA", "buttons/starter/but_starter_GA.png") \
    X(53, "but_starter_BC", "buttons/starter/but_starter_BC.png") \
    X(54, "but_starter_HM", "buttons/starter/but_starter_HM.png") \
    X(55, "but_off_run_start", "buttons/starter/but_off_run_start.png") \
    X(56, "but_mag_l", "buttons/engine/but_magneto_lft.png") \
    X(57, "but_mag_r", "buttons/engine/but_magneto_rgt.png") \
    X(58, "but_igniter", "buttons/engine/but_igniter.png") \
    X(59, "but_idle", "buttons/engine/but_idle.png") \
    X(60, "but_fadec", "buttons/engine/but_fadec.png") \
    X(61, "but_jetsync", "buttons/engine/but_jetsync.png") \
    X(62, "but_propsync", "buttons/engine/but_propsync.png") \
    X(63, "but_burner_enable", "buttons/engine/but_afterburner_enable.png") \
    X(64, "but_burner_level", "buttons/engine/but_afterburner_level.png") \
    X(65, "but_fire_ext", "buttons/engine/but_fire_extinguisher.png") \
    X(66, "but_clutch", "buttons/engine/but_clutch.png") \
    X(67, "clutch_transit", "buttons/engine/but_clutch_transit.png") \
    X(68, "but_prerotate", "buttons/engine/but_prerotate.png") \
    X(69, "but_prerot_level", "buttons/engine/but_prerotatelevel.png") \
    X(70, "but_rotor_brake", "buttons/engine/but_rotorbrake.png") \
    X(71, "but_generator", "buttons/engine/but_generator.png") \
    X(72, "but_generator_apu", "buttons/engine/but_generator_apu.png") \
    X(73, "but_ammeter_volt", "buttons/engine/but_ammeter_volt.png") \
    X(74, "but_ospeed_test", "buttons/engine/but_overspeed_test.png") \
    X(75, "but_fuel_off_any", "buttons/fuel/but_fuel_01.png") \
    X(76, "but_fuel_off_l_r", "buttons/fuel/but_fuel_012.png") \
    X(77, "but_fuel_off_l_any_r", "buttons/fuel/but_fuel_012_all.png") \
    X(78, "but_fuel_off_l_c_r", "buttons/fuel/but_fuel_0123.png") \
    X(79, "but_fuel_off_l_c_r_any", "buttons/fuel/but_fuel_0123_all.png") \
    X(80, "but_xfr_to_l_r", "buttons/fuel/but_fuel_xfr_to_012.png") \
    X(81, "but_xfr_fr_l_r", "buttons/fuel/but_fuel_xfr_from_012.png") \
    X(82, "but_xfr_fr_l_c_r", "buttons/fuel/but_fuel_xfr_from_0123.png") \
    X(83, "but_xfr_to_l_c_r", "buttons/fuel/but_fuel_xfr_to_0123.png") \
    X(84, "but_primer", "buttons/fuel/but_primer.png") \
    X(85, "but_fuel_engine_cutoff", "buttons/fuel/but_fuel_on_off.png") \
    X(86, "but_fuel_pump", "buttons/fuel/but_fuelpump.png") \
    X(87, "but_fuel_dump", "buttons/fuel/but_fueldump.png") \
    X(88, "but_fuel_pump_light", "buttons/fuel/but_fuelpump_light.png") \
    X(89, "wpn_sel_all", "weapons/all.png") \
    X(90, "wpn_sel_gun_roc", "weapons/gun_roc.png") \
    X(91, "wpn_sel_gun_mis", "weapons/gun_mis.png") \
    X(92, "wpn_sel_gun_bom", "weapons/gun_bom.png") \
    X(93, "wpn_sel_roc_mis", "weapons/roc_mis.png") \
    X(94, "wpn_sel_roc_bom", "weapons/roc_bom.png") \
    X(95, "wpn_sel_mis_bom", "weapons/mis_bom.png") \
    X(96, "wpn_sel_gun_roc_mis", "weapons/gun_roc_mis.png") \
    X(97, "wpn_sel_gun_roc_bom", "weapons/gun_roc_bom.png") \
    X(98, "wpn_sel_gun_mis_bom", "weapons/gun_mis_bom.png") \
    X(99, "wpn_sel_roc_mis_bom", "weapons/roc_mis_bom.png") \
    X(100, "wpn_sel_any", "weapons/any.png") \
    X(101, "wpn_fire_mode", "weapons/fire_mode.png") \
    X(102, "wpn_fire_rate", "weapons/fire_rate.png") \
    X(103, "ins_ice_all", "de-ice/all_systems.png") \
    X(104, "ins_ice_inlet_heat", "de-ice/inlet_heat.png") \
    X(105, "ins_ice_prop_heat", "de-ice/prop_heat.png") \
    X(106, "ins_ice_window_heat", "de-ice/windshield_heat.png") \
    X(107, "ins_ice_pitot_heat", "de-ice/pitot_heat.png") \
    X(108, "ins_ice_pitot_heat_cop", "de-ice/pitot_heat_copilot.png") \
    X(109, "ins_ice_AOA_heat", "de-ice/AOA_heat.png") \
    X(110, "ins_ice_surf_heat", "de-ice/surface_bleed_air.png") \
    X(111, "ins_ice_surf_boot", "de-ice/surface_pneumatic.png") \
    X(112, "ins_ice_alt_eng_air_a", "de-ice/inertial_separator.png") \
    X(113, "ins_ice_auto_ignite", "de-ice/auto_ignition.png") \
    X(114, "ins_ice_detect_pwr", "de-ice/ice_detect.png") \
    X(115, "ann_ice", "de-ice/ice_detect_ann.png") \
    X(116, "gear_handle_GA", "buttons/landing gear/but_gear_handle_GA.png") \
    X(117, "gear_handle_BC", "buttons/landing gear/but_gear_handle_BC.png") \
    X(118, "gear_handle_HM", "buttons/landing gear/but_gear_handle_HM.png") \
    X(119, "gear_light_all_up", "buttons/landing gear/gear_light_ALL_up.png") \
    X(120, "gear_light_all_dn", "buttons/landing gear/gear_light_ALL_dn.png") \
    X(121, "gear_light_any_transit", "buttons/landing gear/gear_light_ANY_transit.png") \
    X(122, "gear_light_one_up", "buttons/landing gear/but_gear_light_up.png") \
    X(123, "gear_light_one_dn", "buttons/landing gear/but_gear_light_dn.png") \
    X(124, "gear_light_one_GA", "buttons/landing gear/but_gear_light_GA.png") \
    X(125, "gear_light_one_BC", "buttons/landing gear/but_gear_light_BC.png") \
    X(126, "gear_light_one_HM", "buttons/landing gear/but_gear_light_HM.png") \
    X(127, "rhe_HUD_brt_GA", "rheostats/rhe_HUD_brt_GA.png") \
    X(128, "rhe_HUD_brt_BC", "rheostats/rhe_HUD_brt_BC.png") \
    X(129, "rhe_HUD_brt_HM", "rheostats/rhe_HUD_brt_HM.png") \
    X(130, "rhe_pan_brt_GA", "rheostats/rhe_flood_brt_GA.png") \
    X(131, "rhe_pan_brt_BC", "rheostats/rhe_flood_brt_BC.png") \
    X(132, "rhe_pan_brt_HM", "rheostats/rhe_flood_brt_HM.png") \
    X(133, "rhe_ins_brt_GA", "rheostats/rhe_instrument_brt_GA.png") \
    X(134, "rhe_ins_brt_BC", "rheostats/rhe_instrument_brt_BC.png") \
    X(135, "rhe_ins_brt_HM", "rheostats/rhe_instrument_brt_HM.png") \
    X(136, "rhe_OBS1_GA", "rheostats/rhe_OBS_1_GA.png") \
    X(137, "rhe_OBS1_BC", "rheostats/rhe_OBS_1_BC.png") \
    X(138, "rhe_OBS1_HM", "rheostats/rhe_OBS_1_HM.png") \
    X(139, "rhe_OBS2_GA", "rheostats/rhe_OBS_2_GA.png") \
    X(140, "rhe_OBS2_BC", "rheostats/rhe_OBS_2_BC.png") \
    X(141, "rhe_OBS2_HM", "rheostats/rhe_OBS_2_HM.png") \
    X(142, "rhe_OBS_any_GA", "rheostats/rhe_OBS_any_GA.png") \
    X(143, "rhe_OBS_any_BC", "rheostats/rhe_OBS_any_BC.png") \
    X(144, "rhe_OBS_any_HM", "rheostats/rhe_OBS_any_HM.png") \
    X(145, "rhe_ADF1_GA", "nav displays/ADFs/rhe_ADF_1_GA.png") \
    X(146, "rhe_ADF1_BC", "nav displays/ADFs/rhe_ADF_1_BC.png") \
    X(147, "rhe_ADF1_HM", "nav displays/ADFs/rhe_ADF_1_HM.png") \
    X(148, "rhe_ADF2_GA", "nav displays/ADFs/rhe_ADF_2_GA.png") \
    X(149, "rhe_ADF2_BC", "nav displays/ADFs/rhe_ADF_2_BC.png") \
    X(150, "rhe_ADF2_HM", "nav displays/ADFs/rhe_ADF_2_HM.png") \
    X(151, "rhe_baro_GA", "rheostats/rhe_baro_GA.png") \
    X(152, "rhe_baro_BC", "rheostats/rhe_baro_BC.png") \
    X(153, "rhe_baro_HM", "rheostats/rhe_baro_HM.png") \
    X(154, "rhe_radalt_GA", "standard six/altimeters/radioalt_sel_GA.png") \
    X(155, "rhe_radalt_BC", "standard six/altimeters/radioalt_sel_BC.png") \
    X(156, "rhe_radalt_HM", "standard six/altimeters/radioalt_sel_HM.png") \
    X(157, "rhe_AH_Knob", "standard six/artificial horizons/rhe_horizon_Knob.png") \
    X(158, "rhe_AH_Knob_sm", "standard six/artificial horizons/rhe_horizon_Knob_small.png") \
    X(159, "rhe_DG_hdg", "standard six/DGs/Rhe_DG_HDG.png") \
    X(160, "rhe_DG_syn", "standard six/DGs/Rhe_DG_SYN.png") \
    X(161, "han_left_end", "handles/end_left.png") \
    X(162, "han_rigt_end", "handles/end_rigt.png") \
    X(163, "han_thrott_vern", "handles/han_thro_vernier.png") \
    X(164, "han_thrott_lin", "handles/han_thro_linear.png") \
    X(165, "han_prop_vern", "handles/han_prop_vernier.png") \
    X(166, "han_prop_lin", "handles/han_prop_linear.png") \
    X(167, "han_mixture_vern", "handles/han_mixture_vernier.png") \
    X(168, "han_mixture_lin", "handles/han_mixture_linear.png") \
    X(169, "han_cheat_vern", "handles/han_cheat_vernier.png") \
    X(170, "han_cheat_lin", "handles/han_cheat_linear.png") \
    X(171, "han_cowlflaps", "handles/han_cowlflaps.png") \
    X(172, "han_alt_air", "handles/han_alt_air.png") \
    X(173, "han_primer", "handles/han_primer.png") \
    X(174, "han_sbrake_manual", "handles/han_sbrake1.png") \
    X(175, "han_sbrake_otto", "handles/han_sbrake2.png") \
    X(176, "han_collective", "handles/han_collective.png") \
    X(177, "han_vect", "handles/han_vect.png") \
    X(178, "han_sweep", "handles/han_sweep.png") \
    X(179, "han_dihed", "handles/han_dihedral.png") \
    X(180, "han_incidence", "handles/han_incidence.png") \
    X(181, "han_alt_static", "handles/han_alt_static.png") \
    X(182, "han_tail_lock", "handles/han_tailwheel_lock.png") \
    X(183, "han_displacement", "handles/han_displacement.png") \
    X(184, "han_water_ballast", "handles/han_water_ballast.png") \
    X(185, "han_flap_act_GA", "flaps/han_flap_GA.png") \
    X(186, "han_flap_act_BC", "flaps/han_flap_BC.png") \
    X(187, "han_flap_act_HM", "flaps/han_flap_HM.png") \
    X(188, "flap_ind_rnd", "flaps/indicate_flap_round.png") \
    X(189, "flap_ind_lin", "flaps/indicate_flap_linear.png") \
    X(190, "flap_ind_lab", "flaps/indicate_flap_label.png") \
    X(191, "lgt_flap_up", "flaps/flap_light_UP.png") \
    X(192, "lgt_flap_appr", "flaps/flap_light_APPROACH.png") \
    X(193, "lgt_flap_down", "flaps/flap_light_DOWN.png") \
    X(194, "lgt_flap_tran", "flaps/flap_light_TRANSIT.png") \
    X(195, "han_elv_trim_act", "trim/elv_trim_act.png") \
    X(196, "han_rud_trim_act", "trim/rud_trim_act.png") \
    X(197, "han_ail_trim_act", "trim/ail_trim_act.png") \
    X(198, "han_rot_trim_act", "trim/rot_trim_act.png") \
    X(199, "elv_trim_ind", "trim/elv_trim_ind.png") \
    X(200, "rud_trim_ind", "trim/rud_trim_ind.png") \
    X(201, "ail_trim_ind", "trim/ail_trim_ind.png") \
    X(202, "rot_trim_ind", "trim/rot_trim_ind.png") \
    X(203, "ins_clock_GA", "clocks/clock_GA.png") \
    X(204, "ins_clock_BC", "clocks/clock_BC.png") \
    X(205, "ins_timer_GA", "clocks/timer_GA.png") \
    X(206, "ins_timer_BC", "clocks/timer_BC.png") \
    X(207, "ins_chrono_GA", "clocks/chrono_GA.png") \
    X(208, "ins_chrono_BC", "clocks/chrono_BC.png") \
    X(209, "ins_chrono_HM", "clocks/chrono_HM.png") \
    X(210, "rad_audiopanel_GA", "radios/audiopanel_GA.png") \
    X(211, "rad_audiopanel_BC", "radios/audiopanel_BC.png") \
    X(212, "rad_markers_GA", "radios/markers_GA.png") \
    X(213, "rad_markers_BC", "radios/markers_BC.png") \
    X(214, "rad_nav1_GA", "radios/NAV COM/rad_nav1_GA.png") \
    X(215, "rad_nav1_BC", "radios/NAV COM/rad_nav1_BC.png") \
    X(216, "rad_nav2_GA", "radios/NAV COM/rad_nav2_GA.png") \
    X(217, "rad_nav2_BC", "radios/NAV COM/rad_nav2_BC.png") \
    X(218, "rad_com1_GA", "radios/NAV COM/rad_com1_GA.png") \
    X(219, "rad_com1_BC", "radios/NAV COM/rad_com1_BC.png") \
    X(220, "rad_com2_GA", "radios/NAV COM/rad_com2_GA.png") \
    X(221, "rad_com2_BC", "radios/NAV COM/rad_com2_BC.png") \
    X(222, "rad_navcom1_GA", "radios/NAV COM/rad_navcom1_GA.png") \
    X(223, "rad_navcom1_BC", "radios/NAV COM/rad_navcom1_BC.png") \
    X(224, "rad_navcom2_GA", "radios/NAV COM/rad_navcom2_GA.png") \
    X(225, "rad_navcom2_BC", "radios/NAV COM/rad_navcom2_BC.png") \
    X(226, "rad_ADF1_GA", "radios/NAV COM/rad_ADF1_GA.png") \
    X(227, "rad_ADF1_BC", "radios/NAV COM/rad_ADF1_BC.png") \
    X(228, "rad_ADF2_GA", "radios/NAV COM/rad_ADF2_GA.png") \
    X(229, "rad_ADF2_BC", "radios/NAV COM/rad_ADF2_BC.png") \
    X(230, "rad_DME_frq_GA", "radios/DME/DME_frq_GA.png") \
    X(231, "rad_DME_frq_BC", "radios/DME/DME_frq_BC.png") \
    X(232, "rad_DME_N12_GA", "radios/DME/DME_N12_GA.png") \
    X(233, "rad_DME_N12_BC", "radios/DME/DME_N12_BC.png") \
    X(234, "rad_DME_all_GA", "radios/DME/DME_all_GA.png") \
    X(235, "rad_navcomadfFF_HM", "radios/NAV COM/rad_navcomadf_HM.png") \
    X(236, "rad_navcomadfFF_HM2", "radios/NAV COM/rad_NavComADF_HMs.png") \
    X(237, "rad_transponder_GA", "radios/transponder/transponder_GA.png") \
    X(238, "rad_transponder_BC", "radios/transponder/transponder_BC.png") \
    X(239, "rad_transponder_HM1", "radios/transponder/transponder_HM.png") \
    X(240, "rad_transponder_HM2", "radios/transponder/transponder_HMs.png") \
    X(241, "rad_GPS_GA", "radios/GPS FMS/GPS_GA.png") \
    X(242, "rad_GPS_BC", "radios/GPS FMS/GPS_BC.png") \
    X(243, "rad_GPS_HM", "radios/GPS FMS/GPS_HM.png") \
    X(244, "rad_GPS_430", "radios/GPS FMS/Garmin_430.png") \
    X(245, "rad_FMS", "radios/GPS FMS/FMS.png") \
    X(246, "rad_FMS_small", "radios/GPS FMS/FMS_small.png") \
    X(247, "EFIS_screen_1_GA", "EFIS/EFIS panels/blank_Small_GA.png") \
    X(248, "EFIS_screen_1_BC", "EFIS/EFIS panels/blank_Small_BC.png") \
    X(249, "EFIS_screen_1_HM", "EFIS/EFIS panels/blank_Small_HM.png") \
    X(250, "EFIS_screen_2_GA", "EFIS/EFIS panels/blank_Medium_GA.png") \
    X(251, "EFIS_screen_2_BC", "EFIS/EFIS panels/blank_Medium_BC.png") \
    X(252, "EFIS_screen_2_HM", "EFIS/EFIS panels/blank_Medium_HM.png") \
    X(253, "EFIS_screen_3_GA", "EFIS/EFIS panels/blank_Large_GA.png") \
    X(254, "EFIS_screen_3_BC", "EFIS/EFIS panels/blank_Large_BC.png") \
    X(255, "EFIS_screen_3_HM", "EFIS/EFIS panels/blank_Large_HM.png") \
    X(256, "EFIS_map_mode", "EFIS/but_map_options.png") \
    X(257, "EFIS_map_s_GA", "EFIS/EFIS maps/map_s_GA.png") \
    X(258, "EFIS_map_s_BC", "EFIS/EFIS maps/map_s_BC.png") \
    X(259, "EFIS_map_s_HM", "EFIS/EFIS maps/map_s_HM.png") \
    X(260, "EFIS_map_t_GA", "EFIS/EFIS maps/map_t_GA.png") \
    X(261, "EFIS_map_t_BC", "EFIS/EFIS maps/map_t_BC.png") \
    X(262, "EFIS_map_t_HM", "EFIS/EFIS maps/map_t_HM.png") \
    X(263, "EFIS_argus", "supplement/argus.png") \
    X(264, "EFIS_radar", "supplement/radar.png") \
    X(265, "EFIS_camera", "EFIS/camera.png") \
    X(266, "EFIS_tvguide", "weapons/TV_guide.png") \
    X(267, "EFIS_orbiter_prim", "EFIS/orbiter/ORBITER_prim.png") \
    X(268, "EFIS_orbiter_horz", "EFIS/orbiter/ORBITER_horz.png") \
    X(269, "EFIS_orbiter_vert", "EFIS/orbiter/ORBITER_vert.png") \
    X(270, "avidyne_PFD", "EFIS/Avidyne/Avidyne_PFD.png") \
    X(271, "avidyne_MFD", "EFIS/Avidyne/Avidyne_MFD.png") \
    X(272, "EFIS_HITS", "EFIS/EFIS elements primary/HITS.png") \
    X(273, "EFIS_airspeed", "EFIS/EFIS elements primary/el_airspeed.png") \
    X(274, "EFIS_horizon", "EFIS/EFIS elements primary/el_horizon.png") \
    X(275, "EFIS_horizon_CDIs", "EFIS/EFIS elements primary/el_horizon_CDI.png") \
    X(276, "EFIS_altitude", "EFIS/EFIS elements primary/el_altitude.png") \
    X(277, "EFIS_psi_disp", "EFIS/EFIS elements supplement/el_heading.png") \
    X(278, "EFIS_hsi_tape", "EFIS/EFIS elements primary/el_hsi_tape.png") \
    X(279, "EFIS_hsi_semiround", "EFIS/EFIS elements primary/el_hsi_semi_Circle.png") \
    X(280, "EFIS_hsi_fullround", "EFIS/EFIS elements primary/el_hsi_full_Circle.png") \
    X(281, "EFIS_vvi_adap", "EFIS/EFIS elements primary/el_vvi_adaptive.png") \
    X(282, "EFIS_vvi_vert", "EFIS/EFIS elements primary/el_vvi_vert.png") \
    X(283, "EFIS_vvi_dig", "EFIS/EFIS elements primary/el_vvi_dig.png") \
    X(284, "EFIS_vvi_dig_lim_lo", "EFIS/EFIS elements primary/el_vvi_dig_limit_lo.png") \
    X(285, "EFIS_vvi_dig_lim_hi", "EFIS/EFIS elements primary/el_vvi_dig_limit_hi.png") \
    X(286, "EFIS_localizer", "EFIS/EFIS elements supplement/el_localizer.png") \
    X(287, "EFIS_glideslope", "EFIS/EFIS elements supplement/el_glideslope.png") \
    X(288, "EFIS_baro", "EFIS/EFIS elements supplement/el_baro.png") \
    X(289, "EFIS_decision_height", "EFIS/EFIS elements supplement/el_dh.png") \
    X(290, "EFIS_flap", "EFIS/EFIS elements supplement/el_flap.png") \
    X(291, "EFIS_gear", "EFIS/EFIS elements supplement/el_gear.png") \
    X(292, "EFIS_wind", "EFIS/EFIS elements supplement/el_wind.png") \
    X(293, "EFIS_TAS_GS", "EFIS/EFIS elements supplement/el_TAS_GS.png") \
    X(294, "EFIS_TAS_GS_wind", "EFIS/EFIS elements supplement/el_TAS_GS_wind.png") \
    X(295, "EFIS_groundspeed", "EFIS/EFIS elements supplement/el_groundspeed.png") \
    X(296, "EFIS_orbit_speed", "EFIS/EFIS elements supplement/el_ORBITAL_GS.png") \
    X(297, "EFIS_machnumber", "EFIS/EFIS elements supplement/el_machnumber.png") \
    X(298, "EFIS_asi_trend", "EFIS/EFIS elements supplement/el_asi_trend.png") \
    X(299, "EFIS_el_OBS1", "EFIS/EFIS elements supplement/el_OBS1.png") \
    X(300, "EFIS_el_OBS2", "EFIS/EFIS elements supplement/el_OBS2.png") \
    X(301, "EFIS_DME_voradf1", "EFIS/EFIS elements supplement/el_DME_voradf1.png") \
    X(302, "EFIS_DME_voradf2", "EFIS/EFIS elements supplement/el_DME_voradf2.png") \
    X(303, "EFIS_DME_waypoint", "EFIS/EFIS elements supplement/el_DME_waypoint.png") \
    X(304, "ECAM", "ECAM/ECAM.png") \
    X(305, "ECAM_wide", "ECAM/ECAM_wide.png") \
    X(306, "ECAM_mode", "ECAM/ECAM_mode.png") \
    X(307, "ECAM_carter", "ECAM/ECAM_carter.png") \
    X(308, "ECAM_mode_ENG", "ECAM/mode_ENG.png") \
    X(309, "ECAM_mode_FUEL", "ECAM/mode_FUEL.png") \
    X(310, "ECAM_mode_FCON", "ECAM/mode_FCON.png") \
    X(311, "ECAM_mode_HYD", "ECAM/mode_HYD.png") \
    X(312, "ECAM_mode_FAIL", "ECAM/mode_FAIL.png") \
    X(313, "EFIS_num_PRP", "EFIS/EFIS elements engine/dig_RPM_PROP.png") \
    X(314, "EFIS_num_ENG", "EFIS/EFIS elements engine/dig_RPM_engine.png") \
    X(315, "EFIS_num_N1", "EFIS/EFIS elements engine/dig_N1.png") \
    X(316, "EFIS_num_N2", "EFIS/EFIS elements engine/dig_N2.png") \
    X(317, "EFIS_num_MP", "EFIS/EFIS elements engine/dig_MP.png") \
    X(318, "EFIS_num_EPR", "EFIS/EFIS elements engine/dig_EPR.png") \
    X(319, "EFIS_num_TRQ", "EFIS/EFIS elements engine/dig_TRQ.png") \
    X(320, "EFIS_num_MAS", "EFIS/EFIS elements engine/dig_TRQ_mast.png") \
    X(321, "EFIS_num_pwr", "EFIS/EFIS elements engine/dig_pwr.png") \
    X(322, "EFIS_num_FF", "EFIS/EFIS elements engine/dig_FF.png") \
    X(323, "EFIS_num_ITT", "EFIS/EFIS elements engine/dig_ITT.png") \
    X(324, "EFIS_num_EGT", "EFIS/EFIS elements engine/dig_EGT.png") \
    X(325, "EFIS_num_CHT", "EFIS/EFIS elements engine/dig_CHT.png") \
    X(326, "panel_num_PRP", "engine/engine number/dig_RPM_prop.png") \
    X(327, "panel_num_ENG", "engine/engine number/dig_RPM_engine.png") \
    X(328, "panel_num_N1", "engine/engine number/dig_N1.png") \
    X(329, "panel_num_N2", "engine/engine number/dig_N2.png") \
    X(330, "panel_num_MP", "engine/engine number/dig_MP.png") \
    X(331, "panel_num_EPR", "engine/engine number/dig_EPR.png") \
    X(332, "panel_num_TRQ", "engine/engine number/dig_TRQ.png") \
    X(333, "panel_num_MAS", "engine/engine number/dig_TRQ_mast.png") \
    X(334, "panel_num_pwr", "engine/engine number/dig_pwr.png") \
    X(335, "panel_num_FF", "engine/engine number/dig_FF.png") \
    X(336, "panel_num_ITT", "engine/engine number/dig_ITT.png") \
    X(337, "panel_num_EGT", "engine/engine number/dig_EGT.png") \
    X(338, "panel_num_CHT", "engine/engine number/dig_CHT.png") \
    X(339, "eng_rnd_helo", "engine/round_helo.png") \
    X(340, "eng_rnd_gyro", "engine/round_gyro.png") \
    X(341, "eng_rnd_PRP", "engine/engine round/engine_RPM_prop.png") \
    X(342, "eng_rnd_ENG", "engine/engine round/engine_RPM_engine.png") \
    X(343, "eng_rnd_N1", "engine/engine round/engine_N1.png") \
    X(344, "eng_rnd_N2", "engine/engine round/engine_N2.png") \
    X(345, "eng_rnd_MP", "engine/engine round/engine_MP.png") \
    X(346, "eng_rnd_EPR", "engine/engine round/engine_EPR.png") \
    X(347, "eng_rnd_TRQ", "engine/engine round/engine_TRQ.png") \
    X(348, "eng_rnd_MAS", "engine/engine round/engine_TRQ_mast.png") \
    X(349, "eng_rnd_pwr", "engine/engine round/engine_pwr.png") \
    X(350, "eng_rnd_FF", "engine/engine round/engine_FF.png") \
    X(351, "eng_rnd_ITT", "engine/engine round/engine_ITT.png") \
    X(352, "eng_rnd_EGT", "engine/engine round/engine_EGT.png") \
    X(353, "eng_rnd_CHT", "engine/engine round/engine_CHT.png") \
    X(354, "eng_rnd_N1_APU", "engine/engine round/engine_N1_APU.png") \
    X(355, "eng_rnd_N1_tenth", "engine/engine round/engine_N1_tenth.png") \
    X(356, "eng_rnd_N2_tenth", "engine/engine round/engine_N2_tenth.png") \
    X(357, "eng_rnd_fuelP", "engine/engine round/engine_fuelP.png") \
    X(358, "eng_rnd_oilP", "engine/engine round/engine_oilP.png") \
    X(359, "eng_rnd_oilT", "engine/engine round/engine_oilT.png") \
    X(360, "eng_rnd_oilT_oilP", "engine/engine round/engine_oilT_oilP.png") \
    X(361, "eng_rnd_CHT_EGT", "engine/engine round/engine_CHT_EGT.png") \
    X(362, "eng_rnd_vac", "engine/engine round/engine_VAC.png") \
    X(363, "eng_rnd_bat_amp", "engine/engine round/engine_batt_AMPS.png") \
    X(364, "eng_rnd_bat_volt", "engine/engine round/engine_batt_VOLT.png") \
    X(365, "eng_rnd_gen_amp", "engine/engine round/engine_gen_AMPS.png") \
    X(366, "eng_dig_PRP", "engine/engine round dig/engine_dig_RPM_prop.png") \
    X(367, "eng_dig_ENG", "engine/engine round dig/engine_dig_RPM_engine.png") \
    X(368, "eng_dig_N1", "engine/engine round dig/engine_dig_N1.png") \
    X(369, "eng_dig_N2", "engine/engine round dig/engine_dig_N2.png") \
    X(370, "eng_dig_MP", "engine/engine round dig/engine_dig_MP.png") \
    X(371, "eng_dig_EPR", "engine/engine round dig/engine_dig_EPR.png") \
    X(372, "eng_dig_TRQ", "engine/engine round dig/engine_dig_TRQ.png") \
    X(373, "eng_dig_MAS", "engine/engine round dig/engine_dig_TRQ_mast.png") \
    X(374, "eng_dig_pwr", "engine/engine round dig/engine_dig_pwr.png") \
    X(375, "eng_dig_FF", "engine/engine round dig/engine_dig_FF.png") \
    X(376, "eng_dig_ITT", "engine/engine round dig/engine_dig_ITT.png") \
    X(377, "eng_dig_EGT", "engine/engine round dig/engine_dig_EGT.png") \
    X(378, "eng_dig_CHT", "engine/engine round dig/engine_dig_CHT.png") \
    X(379, "eng_all_PRP", "engine/engine round multi/multi_RPM_prop.png") \
    X(380, "eng_all_ENG", "engine/engine round multi/multi_RPM_engine.png") \
    X(381, "eng_all_N1", "engine/engine round multi/multi_N1.png") \
    X(382, "eng_all_N2", "engine/engine round multi/multi_N2.png") \
    X(383, "eng_all_MP", "engine/engine round multi/multi_MP.png") \
    X(384, "eng_all_EPR", "engine/engine round multi/multi_EPR.png") \
    X(385, "eng_all_TRQ", "engine/engine round multi/multi_TRQ.png") \
    X(386, "eng_all_MAS", "engine/engine round multi/multi_TRQ_mast.png") \
    X(387, "eng_all_pwr", "engine/engine round multi/multi_pwr.png") \
    X(388, "eng_all_FF", "engine/engine round multi/multi_FF.png") \
    X(389, "eng_all_ITT", "engine/engine round multi/multi_ITT.png") \
    X(390, "eng_all_EGT", "engine/engine round multi/multi_EGT.png") \
    X(391, "eng_all_CHT", "engine/engine round multi/multi_CHT.png") \
    X(392, "eng_all_fuelP", "engine/engine round multi/multi_fuelP.png") \
    X(393, "eng_all_oilP", "engine/engine round multi/multi_oilP.png") \
    X(394, "eng_all_oilT", "engine/engine round multi/multi_oilT.png") \
    X(395, "eng_lin_PRP", "engine/engine tapes/tape_RPM_prop.png") \
    X(396, "eng_lin_ENG", "engine/engine tapes/tape_RPM_engine.png") \
    X(397, "eng_lin_N1", "engine/engine tapes/tape_N1.png") \
    X(398, "eng_lin_N2", "engine/engine tapes/tape_N2.png") \
    X(399, "eng_lin_MP", "engine/engine tapes/tape_MP.png") \
    X(400, "eng_lin_EPR", "engine/engine tapes/tape_EPR.png") \
    X(401, "eng_lin_TRQ", "engine/engine tapes/tape_TRQ.png") \
    X(402, "eng_lin_MAS", "engine/engine tapes/tape_TRQ_mast.png") \
    X(403, "eng_lin_pwr", "engine/engine tapes/tape_pwr.png") \
    X(404, "eng_lin_FF", "engine/engine tapes/tape_FF.png") \
    X(405, "eng_lin_ITT", "engine/engine tapes/tape_ITT.png") \
    X(406, "eng_lin_EGT", "engine/engine tapes/tape_EGT.png") \
    X(407, "eng_lin_CHT", "engine/engine tapes/tape_CHT.png") \
    X(408, "ECAM_rnd_PRP", "ECAM/mode ENG/engine round/ECAM_rnd_RPM_prop.png") \
    X(409, "ECAM_rnd_ENG", "ECAM/mode ENG/engine round/ECAM_rnd_RPM_engine.png") \
    X(410, "ECAM_rnd_N1", "ECAM/mode ENG/engine round/ECAM_rnd_N1.png") \
    X(411, "ECAM_rnd_N2", "ECAM/mode ENG/engine round/ECAM_rnd_N2.png") \
    X(412, "ECAM_rnd_MP", "ECAM/mode ENG/engine round/ECAM_rnd_mp.png") \
    X(413, "ECAM_rnd_EPR", "ECAM/mode ENG/engine round/ECAM_rnd_EPR.png") \
    X(414, "ECAM_rnd_TRQ", "ECAM/mode ENG/engine round/ECAM_rnd_TRQ.png") \
    X(415, "ECAM_rnd_MAS", "ECAM/mode ENG/engine round/ECAM_rnd_TRQ_mast.png") \
    X(416, "ECAM_rnd_pwr", "ECAM/mode ENG/engine round/ECAM_rnd_pwr.png") \
    X(417, "ECAM_rnd_FF", "ECAM/mode ENG/engine round/ECAM_rnd_FF.png") \
    X(418, "ECAM_rnd_ITT", "ECAM/mode ENG/engine round/ECAM_rnd_ITT.png") \
    X(419, "ECAM_rnd_EGT", "ECAM/mode ENG/engine round/ECAM_rnd_EGT.png") \
    X(420, "ECAM_rnd_CHT", "ECAM/mode ENG/engine round/ECAM_rnd_CHT.png") \
    X(421, "ECAM_pie_PRP", "ECAM/mode ENG/engine pie/ECAM_pie_RPM_prop.png") \
    X(422, "ECAM_pie_ENG", "ECAM/mode ENG/engine pie/ECAM_pie_RPM_engine.png") \
    X(423, "ECAM_pie_N1", "ECAM/mode ENG/engine pie/ECAM_pie_N1.png") \
    X(424, "ECAM_pie_N2", "ECAM/mode ENG/engine pie/ECAM_pie_N2.png") \
    X(425, "ECAM_pie_MP", "ECAM/mode ENG/engine pie/ECAM_pie_mp.png") \
    X(426, "ECAM_pie_EPR", "ECAM/mode ENG/engine pie/ECAM_pie_EPR.png") \
    X(427, "ECAM_pie_TRQ", "ECAM/mode ENG/engine pie/ECAM_pie_TRQ.png") \
    X(428, "ECAM_pie_MAS", "ECAM/mode ENG/engine pie/ECAM_pie_TRQ_mast.png") \
    X(429, "ECAM_pie_pwr", "ECAM/mode ENG/engine pie/ECAM_pie_pwr.png") \
    X(430, "ECAM_pie_FF", "ECAM/mode ENG/engine pie/ECAM_pie_FF.png") \
    X(431, "ECAM_pie_ITT", "ECAM/mode ENG/engine pie/ECAM_pie_ITT.png") \
    X(432, "ECAM_pie_EGT", "ECAM/mode ENG/engine pie/ECAM_pie_EGT.png") \
    X(433, "ECAM_pie_CHT", "ECAM/mode ENG/engine pie/ECAM_pie_CHT.png") \
    X(434, "ECAM_lin_PRP", "ECAM/mode ENG/engine linear/ECAM_lin_RPM_prop.png") \
    X(435, "ECAM_lin_ENG", "ECAM/mode ENG/engine linear/ECAM_lin_RPM_engine.png") \
    X(436, "ECAM_lin_N1", "ECAM/mode ENG/engine linear/ECAM_lin_N1.png") \
    X(437, "ECAM_lin_N2", "ECAM/mode ENG/engine linear/ECAM_lin_N2.png") \
    X(438, "ECAM_lin_MP", "ECAM/mode ENG/engine linear/ECAM_lin_mp.png") \
    X(439, "ECAM_lin_EPR", "ECAM/mode ENG/engine linear/ECAM_lin_EPR.png") \
    X(440, "ECAM_lin_TRQ", "ECAM/mode ENG/engine linear/ECAM_lin_TRQ.png") \
    X(441, "ECAM_lin_MAS", "ECAM/mode ENG/engine linear/ECAM_lin_TRQ_mast.png") \
    X(442, "ECAM_lin_pwr", "ECAM/mode ENG/engine linear/ECAM_lin_pwr.png") \
    X(443, "ECAM_lin_FF", "ECAM/mode ENG/engine linear/ECAM_lin_FF.png") \
    X(444, "ECAM_lin_ITT", "ECAM/mode ENG/engine linear/ECAM_lin_ITT.png") \
    X(445, "ECAM_lin_EGT", "ECAM/mode ENG/engine linear/ECAM_lin_EGT.png") \
    X(446, "ECAM_lin_CHT", "ECAM/mode ENG/engine linear/ECAM_lin_CHT.png") \
    X(447, "sqr_EGT", "engine/engine supplement/sqr_EGT.png") \
    X(448, "sqr_CHT", "engine/engine supplement/sqr_CHT.png") \
    X(449, "sqr_hydQ", "engine/engine supplement/sqr_hyd_quan.png") \
    X(450, "sqr_hydP", "engine/engine supplement/sqr_hyd_press.png") \
    X(451, "sqr_oilQ", "engine/engine supplement/sqr_oil_quan.png") \
    X(452, "sqr_oilP", "engine/engine supplement/sqr_oil_press.png") \
    X(453, "sqr_oilT", "engine/engine supplement/sqr_oil_temp.png") \
    X(454, "sqr_bat_amp", "engine/engine supplement/sqr_batt_amps.png") \
    X(455, "sqr_bat_volt", "engine/engine supplement/sqr_batt_volt.png") \
    X(456, "sqr_gen_amp", "engine/engine supplement/sqr_gen_amps.png") \
    X(457, "sqr_gen_amp_apu", "engine/engine supplement/sqr_gen_amps_apu.png") \
    X(458, "xmsn_oilP", "engine/engine supplement/xmsn_oil_press.png") \
    X(459, "xmsn_oilT", "engine/engine supplement/xmsn_oil_temp.png") \
    X(460, "dig_oil_p", "engine/engine supplement/dig_oil_press.png") \
    X(461, "dig_oil_t", "engine/engine supplement/dig_oil_temp.png") \
    X(462, "but_ann_test", "annunciators/but_ann_test.png") \
    X(463, "ann_master_caution", "annunciators/ann_master_caution.png") \
    X(464, "ann_master_warning", "annunciators/ann_master_warning.png") \
    X(465, "ann_master_accept", "annunciators/ann_master_accept.png") \
    X(466, "ann_AP_discon", "annunciators/ann_AP_discon.png") \
    X(467, "ann_GPWS", "annunciators/ann_GPWS.png") \
    X(468, "ann_speedbrake_on", "annunciators/ann_speedbrake.png") \
    X(469, "ann_reverse_on", "annunciators/ann_reverse.png") \
    X(470, "ann_low_vacuum", "annunciators/ann_low_vacuum.png") \
    X(471, "ann_low_voltage", "annunciators/ann_low_voltage.png") \
    X(472, "ann_fuel_quant", "annunciators/ann_fuel_quantity.png") \
    X(473, "ann_hyd_press", "annunciators/ann_hydraulic_press.png") \
    X(474, "ann_inverter_off", "annunciators/ann_inverter.png") \
    X(475, "ann_generator_off", "annunciators/ann_generator.png") \
    X(476, "ann_fuel_press_lo", "annunciators/ann_fuel_press.png") \
    X(477, "ann_oil_press_lo", "annunciators/ann_oil_press.png") \
    X(478, "ann_oil_temp_hi", "annunciators/ann_oil_temp.png") \
    X(479, "ann_auto_ignit_on", "annunciators/ann_auto_ignition.png") \
    X(480, "ann_chip_detect", "annunciators/ann_chip_detect.png") \
    X(481, "ann_engine_fire", "annunciators/ann_engine_fire.png") \
    X(482, "ann_pitot_heat_off", "annunciators/ann_pitot_heat.png") \
    X(483, "ann_lo_rotor", "annunciators/ann_rotor_low.png") \
    X(484, "ann_hi_rotor", "annunciators/ann_rotor_high.png") \
    X(485, "press_bleed_air_mini", "pressurization/bleed_air.png") \
    X(486, "press_bleed_air_full", "pressurization/bleed_air_full.png") \
    X(487, "press_cabin_test", "pressurization/press_test.png") \
    X(488, "press_dump_all", "pressurization/dump_all_pressure.png") \
    X(489, "press_dump_to_alt", "pressurization/dump_to_emer_alt.png") \
    X(490, "press_cabin_alt_set", "pressurization/set_cabin_alt.png") \
    X(491, "press_arcft_alt_set", "pressurization/set_aircraft_alt.png") \
    X(492, "press_cabin_vvi_set", "pressurization/set_vvi.png") \
    X(493, "press_cabin_alt", "pressurization/cabin_alt.png") \
    X(494, "press_cabin_vvi", "pressurization/cabin_vvi.png") \
    X(495, "press_combo", "pressurization/cabin_combo.png") \
    X(496, "roc_pos_lon", "buttons/rockets/roc_pos_lon.png") \
    X(497, "roc_neg_lon", "buttons/rockets/roc_neg_lon.png") \
    X(498, "roc_pos_lat", "buttons/rockets/roc_pos_lat.png") \
    X(499, "roc_neg_lat", "buttons/rockets/roc_neg_lat.png") \
    X(500, "roc_pos_vrt", "buttons/rockets/roc_pos_vrt.png") \
    X(501, "roc_neg_vrt", "buttons/rockets/roc_neg_vrt.png") \
    X(502, "ins_fuel_linear_GA", "fuel/fuel_linear_GA.png") \
    X(503, "ins_fuel_round_GA", "fuel/fuel_round_GA.png") \
    X(504, "ins_fuel_round_twin_GA", "fuel/Fuel_Round_twin_GA.png") \
    X(505, "ins_fuel_digital_GA", "fuel/fuel_dig_GA.png") \
    X(506, "ALL_fuel_linear_GA", "fuel/fuel_linear_all_GA.png") \
    X(507, "ALL_fuel_round_GA", "fuel/fuel_round_all_GA.png") \
    X(508, "ALL_fuel_digital_GA", "fuel/fuel_dig_all_GA.png") \
    X(509, "ins_thermo_dig", "supplement/thermo_digital.png") \
    X(510, "ins_thermo_linC", "supplement/thermo_linear_C.png") \
    X(511, "ins_thermo_linF", "supplement/thermo_linear_F.png") \
    X(512, "ins_thermo_rnd", "supplement/thermo_round.png") \
    X(513, "ins_atmo_temp_rnd", "supplement/atmo_temp_round.png") \
    X(514, "ins_atmo_temp_dig", "supplement/atmo_temp_digital.png") \
    X(515, "EFIS_alt_disp", "autopilot/autopilot select/EFIS_disp_ALT.png") \
    X(516, "EFIS_vvi_disp", "autopilot/autopilot select/EFIS_disp_VVI.png") \
    X(517, "EFIS_spd_disp", "autopilot/autopilot select/EFIS_disp_SPD.png") \
    X(518, "EFIS_hdg_disp", "autopilot/autopilot select/EFIS_disp_HDG.png") \
    X(519, "ott_stec55", "autopilot/S-TEC_55.png") \
    X(520, "ott_spd_sel", "autopilot/autopilot select/ott_sel_SPD.png") \
    X(521, "ott_spd_sel_HM", "autopilot/autopilot select/ott_sel_SPD_HM.png") \
    X(522, "ott_hdg_sel", "autopilot/autopilot select/ott_sel_HDG.png") \
    X(523, "ott_hdg_sel_HM", "autopilot/autopilot select/ott_sel_HDG_HM.png") \
    X(524, "ott_alt_sel", "autopilot/autopilot select/ott_sel_ALT.png") \
    X(525, "ott_alt_sel_HM", "autopilot/autopilot select/ott_sel_ALT_HM.png") \
    X(526, "ott_vvi_sel", "autopilot/autopilot select/ott_sel_VVI.png") \
    X(527, "ott_vvi_sel_HM", "autopilot/autopilot select/ott_sel_VVI_HM.png") \
    X(528, "ott_spd_seldisp", "autopilot/autopilot select/ott_seldisp_SPD.png") \
    X(529, "ott_hdg_seldisp", "autopilot/autopilot select/ott_seldisp_HDG.png") \
    X(530, "ott_alt_seldisp", "autopilot/autopilot select/ott_seldisp_ALT.png") \
    X(531, "ott_alt_seldisp_GA", "autopilot/autopilot select/ott_seldisp_ALT_GA.png") \
    X(532, "ott_vvi_seldisp", "autopilot/autopilot select/ott_seldisp_VVI.png") \
    X(533, "ott_vvi_seldisp_GA", "autopilot/autopilot select/ott_seldisp_VVI_GA.png") \
    X(534, "ott_spd_disp", "autopilot/autopilot select/ott_disp_SPD.png") \
    X(535, "ott_hdg_disp", "autopilot/autopilot select/ott_disp_HDG.png") \
    X(536, "ott_alt_disp", "autopilot/autopilot select/ott_disp_ALT.png") \
    X(537, "ott_vvi_disp", "autopilot/autopilot select/ott_disp_VVI.png") \
    X(538, "ott_OBS1_disp", "autopilot/autopilot select/ott_disp_OBS1.png") \
    X(539, "ott_OBS2_disp", "autopilot/autopilot select/ott_disp_OBS2.png") \
    X(540, "ott_atr_ann", "autopilot/autopilot annunciators/ott_ann_ATR.png") \
    X(541, "ott_hdg_ann", "autopilot/autopilot annunciators/ott_ann_HDG.png") \
    X(542, "ott_loc_ann", "autopilot/autopilot annunciators/ott_ann_LOC.png") \
    X(543, "ott_fms_ann", "autopilot/autopilot annunciators/ott_ann_VN.png") \
    X(544, "ott_lev_ann", "autopilot/autopilot annunciators/ott_ann_winglev.png") \
    X(545, "ott_alt_ann", "autopilot/autopilot annunciators/ott_ann_ALT.png") \
    X(546, "ott_vvi_ann", "autopilot/autopilot annunciators/ott_ann_VVI.png") \
    X(547, "ott_gls_ann", "autopilot/autopilot annunciators/ott_ann_GS.png") \
    X(548, "ott_lch_ann", "autopilot/autopilot annunciators/ott_ann_LCA.png") \
    X(549, "ott_pit_ann", "autopilot/autopilot annunciators/ott_ann_SYN.png") \
    X(550, "ott_spd_ann", "autopilot/autopilot annunciators/ott_ann_ASI.png") \
    X(551, "ott_bac_ann", "autopilot/autopilot annunciators/ott_ann_BC.png") \
    X(552, "ott_atr_eng_GA", "autopilot/autopilot engage/ott_ATR_eng_GA.png") \
    X(553, "ott_atr_eng_BC", "autopilot/autopilot engage/ott_ATR_eng_BC.png") \
    X(554, "ott_atr_eng_HM", "autopilot/autopilot engage/ott_ATR_eng_HM.png") \
    X(555, "ott_hdg_eng_GA", "autopilot/autopilot engage/ott_HDG_eng_GA.png") \
    X(556, "ott_hdg_eng_BC", "autopilot/autopilot engage/ott_HDG_eng_BC.png") \
    X(557, "ott_hdg_eng_HM", "autopilot/autopilot engage/ott_HDG_eng_HM.png") \
    X(558, "ott_loc_eng_GA", "autopilot/autopilot engage/ott_LOC_eng_GA.png") \
    X(559, "ott_loc_eng_BC", "autopilot/autopilot engage/ott_LOC_eng_BC.png") \
    X(560, "ott_loc_eng_HM", "autopilot/autopilot engage/ott_LOC_eng_HM.png") \
    X(561, "ott_fms_eng_GA", "autopilot/autopilot engage/ott_VN_eng_GA.png") \
    X(562, "ott_fms_eng_BC", "autopilot/autopilot engage/ott_VN_eng_BC.png") \
    X(563, "ott_fms_eng_HM", "autopilot/autopilot engage/ott_VN_eng_HM.png") \
    X(564, "ott_lev_eng_GA", "autopilot/autopilot engage/ott_winglev_eng_GA.png") \
    X(565, "ott_lev_eng_BC", "autopilot/autopilot engage/ott_winglev_eng_BC.png") \
    X(566, "ott_lev_eng_HM", "autopilot/autopilot engage/ott_winglev_eng_HM.png") \
    X(567, "ott_alt_eng_GA", "autopilot/autopilot engage/ott_ALT_eng_GA.png") \
    X(568, "ott_alt_eng_BC", "autopilot/autopilot engage/ott_ALT_eng_BC.png") \
    X(569, "ott_alt_eng_HM", "autopilot/autopilot engage/ott_ALT_eng_HM.png") \
    X(570, "ott_vvi_eng_GA", "autopilot/autopilot engage/ott_VVI_eng_GA.png") \
    X(571, "ott_vvi_eng_BC", "autopilot/autopilot engage/ott_VVI_eng_BC.png") \
    X(572, "ott_vvi_eng_HM", "autopilot/autopilot engage/ott_VVI_eng_HM.png") \
    X(573, "ott_gls_eng_GA", "autopilot/autopilot engage/ott_GS_eng_GA.png") \
    X(574, "ott_gls_eng_BC", "autopilot/autopilot engage/ott_GS_eng_BC.png") \
    X(575, "ott_gls_eng_HM", "autopilot/autopilot engage/ott_GS_eng_HM.png") \
    X(576, "ott_lch_eng_GA", "autopilot/autopilot engage/ott_LCA_eng_GA.png") \
    X(577, "ott_lch_eng_BC", "autopilot/autopilot engage/ott_LCA_eng_BC.png") \
    X(578, "ott_lch_eng_HM", "autopilot/autopilot engage/ott_LCA_eng_HM.png") \
    X(579, "ott_pit_eng_GA", "autopilot/autopilot engage/ott_syn_eng_GA.png") \
    X(580, "ott_pit_eng_BC", "autopilot/autopilot engage/ott_syn_eng_BC.png") \
    X(581, "ott_pit_eng_HM", "autopilot/autopilot engage/ott_syn_eng_HM.png") \
    X(582, "ott_spd_eng_GA", "autopilot/autopilot engage/ott_ASI_eng_GA.png") \
    X(583, "ott_spd_eng_BC", "autopilot/autopilot engage/ott_ASI_eng_BC.png") \
    X(584, "ott_spd_eng_HM", "autopilot/autopilot engage/ott_ASI_eng_HM.png") \
    X(585, "ott_bac_eng_GA", "autopilot/autopilot engage/ott_BC_eng_GA.png") \
    X(586, "ott_bac_eng_BC", "autopilot/autopilot engage/ott_BC_eng_BC.png") \
    X(587, "ott_bac_eng_HM", "autopilot/autopilot engage/ott_BC_eng_HM.png") \
    X(588, "HUD_glass", "HUD/HUD.png") \
    X(589, "HUD_airspeed", "HUD/HUD_airspeed.png") \
    X(590, "HUD_horizon", "HUD/HUD_horizon.png") \
    X(591, "HUD_altitude", "HUD/HUD_altitude.png") \
    X(592, "HUD_hsi_semiround", "HUD/HUD_hsi_round.png") \
    X(593, "HUD_hsi_tape", "HUD/HUD_hsi_tape.png") \
    X(594, "HUD_loc", "HUD/HUD_LNAV_localizer.png") \
    X(595, "HUD_gls", "HUD/HUD_VNAV_glideslope.png") \
    X(596, "HUD_asi_trend", "HUD/HUD_asi_trend.png") \
    X(597, "HUD_vvi_dig", "HUD/HUD_vvi_dig.png") \
    X(598, "HUD_machnumber", "HUD/HUD_machnumber.png") \
    X(599, "HUD_groundspeed", "HUD/HUD_groundspeed.png") \
    X(600, "HUD_wind", "HUD/HUD_wind.png") \
    X(601, "HUD_radioalt", "HUD/HUD_radioalt.png") \
    X(602, "HUD_mins", "HUD/HUD_mins.png") \
    X(603, "HUD_baro", "HUD/HUD_baro.png") \
    X(604, "HUD_OM", "HUD/HUD_marker_O.png") \
    X(605, "HUD_MM", "HUD/HUD_marker_M.png") \
    X(606, "HUD_IM", "HUD/HUD_marker_I.png") \
    X(607, "HUD_HSI_src", "HUD/HUD_HSI_source_ann.png") \
    X(608, "HUD_vector", "HUD/HUD_thrust_vector.png") \
    X(609, "asi_adap_GA_nodig", "standard six/airspeed/asi_adap_GA.png") \
    X(610, "asi_adap_GA_dig", "standard six/airspeed/asi_adap_GA_dig.png") \
    X(611, "asi_adap_BC_nodig", "standard six/airspeed/asi_adap_BC.png") \
    X(612, "asi_adap_BC_dig", "standard six/airspeed/asi_adap_BC_dig.png") \
    X(613, "asi_adap_HM_nodig", "standard six/airspeed/asi_adap_HM.png") \
    X(614, "asi_adap_HM_dig", "standard six/airspeed/asi_adap_HM_dig.png") \
    X(615, "asi_preset_GA_200", "standard six/airspeed/asi_preset_GA_200.png") \
    X(616, "asi_preset_GA_300", "standard six/airspeed/asi_preset_GA_300.png") \
    X(617, "asi_preset_BC_nodig", "standard six/airspeed/asi_preset_BC.png") \
    X(618, "asi_preset_BC_dig", "standard six/airspeed/asi_preset_BC_dig.png") \
    X(619, "asi_preset_HM_nodig", "standard six/airspeed/asi_preset_HM.png") \
    X(620, "asi_preset_HM_dig", "standard six/airspeed/asi_preset_HM_dig.png") \
    X(621, "asi_preset_small", "standard six/airspeed/ASI_preset_HM_small.png") \
    X(622, "asi_2_need", "standard six/airspeed/ASI_twin_needle.png") \
    X(623, "asi_lin", "standard six/airspeed/ASI_Linear.png") \
    X(624, "mach_adap", "standard six/airspeed/mach_round.png") \
    X(625, "mach_lin", "standard six/airspeed/Mach_linear.png") \
    X(626, "mach_tape_hm", "standard six/airspeed/Mach_display_HM.png") \
    X(627, "mach_tape_bc", "standard six/airspeed/Mach_display_BC.png") \
    X(628, "AOA_round", "standard six/airspeed/AOA_round.png") \
    X(629, "AOA_round_bug", "standard six/airspeed/AOA_round_bug.png") \
    X(630, "AOA_lin", "standard six/airspeed/AOA_linear.png") \
    X(631, "AOA_cue", "standard six/airspeed/AOA_cue.png") \
    X(632, "AOA_stall", "standard six/airspeed/AOA_stall.png") \
    X(633, "horiz_gls_GA", "standard six/artificial horizons/horizon_Glass_GA.png") \
    X(634, "horiz_gls_BC", "standard six/artificial horizons/horizon_Glass_BC.png") \
    X(635, "horiz_gls_HM", "standard six/artificial horizons/horizon_Glass_HM.png") \
    X(636, "horiz_vac", "standard six/artificial horizons/horizon_GA_vac.png") \
    X(637, "horiz_vac_adj", "standard six/artificial horizons/horizon_GA_vac_adj.png") \
    X(638, "horiz_vac_flag", "standard six/artificial horizons/horizon_GA_vac_flag.png") \
    X(639, "horiz_vac_flag_adj", "standard six/artificial horizons/horizon_GA_vac_flag_adj.png") \
    X(640, "horiz_elec_flag", "standard six/artificial horizons/horizon_GA_elec_flag.png") \
    X(641, "horiz_elec_flag_adj", "standard six/artificial horizons/horizon_GA_elec_flag_adj.png") \
    X(642, "horiz_small", "standard six/artificial horizons/horizon_small.png") \
    X(643, "horiz_small_adj", "standard six/artificial horizons/horizon_small_adj.png") \
    X(644, "horiz_90", "standard six/artificial horizons/horizon_90_pitch.png") \
    X(645, "total_attitude", "standard six/artificial horizons/all_attitude.png") \
    X(646, "planet_globe", "standard six/artificial horizons/world.png") \
    X(647, "alt_GA", "standard six/altimeters/alt_GA.png") \
    X(648, "alt_BC", "standard six/altimeters/alt_BC.png") \
    X(649, "alt_HM", "standard six/altimeters/alt_HM.png") \
    X(650, "alt_GA_dig", "standard six/altimeters/alt_GA_dig.png") \
    X(651, "alt_BC_dig", "standard six/altimeters/alt_BC_dig.png") \
    X(652, "alt_HM_dig", "standard six/altimeters/alt_HM_dig.png") \
    X(653, "alt_HM_small", "standard six/altimeters/alt_HM_small.png") \
    X(654, "alt_HM_small_dig", "standard six/altimeters/alt_HM_small_dig.png") \
    X(655, "alt_spd_combo", "standard six/altimeters/alt_ias_combo.png") \
    X(656, "alt_lin", "standard six/altimeters/alt_Linear.png") \
    X(657, "radalt_rnd", "standard six/altimeters/radioalt_round.png") \
    X(658, "radalt_lin", "standard six/altimeters/radioalt_linear.png") \
    X(659, "radalt_dig", "standard six/altimeters/radioalt_dig.png") \
    X(660, "ins_turn", "standard six/turn slip/turn.png") \
    X(661, "ins_needle", "standard six/turn slip/needle.png") \
    X(662, "ins_slip_GA", "standard six/turn slip/slip_GA.png") \
    X(663, "ins_slip_BC", "standard six/turn slip/slip_BC.png") \
    X(664, "ins_slip_HM", "standard six/turn slip/slip_HM.png") \
    X(665, "compass_GA", "compass/compass_GA.png") \
    X(666, "compass_BC", "compass/compass_BC.png") \
    X(667, "compass_HM", "compass/compass_HM.png") \
    X(668, "compass_round", "compass/compass_round.png") \
    X(669, "ins_DG", "standard six/DGs/DG.png") \
    X(670, "ins_DG_SYN", "standard six/DGs/DG_SYN.png") \
    X(671, "ins_DG_HDG_SYN", "standard six/DGs/DG_HDG_SYN.png") \
    X(672, "ins_DG_linear", "standard six/DGs/DG_linear.png") \
    X(673, "ins_HSI_1_GA", "standard six/HSIs/HSI_1_GA.png") \
    X(674, "ins_HSI_1_BC", "standard six/HSIs/HSI_1_BC.png") \
    X(675, "ins_HSI_1_HM", "standard six/HSIs/HSI_1_HM.png") \
    X(676, "ins_HSI_2_GA", "standard six/HSIs/HSI_2_GA.png") \
    X(677, "ins_HSI_2_BC", "standard six/HSIs/HSI_2_BC.png") \
    X(678, "ins_HSI_2_HM", "standard six/HSIs/HSI_2_HM.png") \
    X(679, "ins_HSI_12GPS_GA", "standard six/HSIs/HSI_12GPS_GA.png") \
    X(680, "ins_HSI_12GPS_BC", "standard six/HSIs/HSI_12GPS_BC.png") \
    X(681, "ins_HSI_12GPS_HM", "standard six/HSIs/HSI_12GPS_HM.png") \
    X(682, "ins_HSI_gls_GA", "standard six/HSIs/HSI_glass_GA.png") \
    X(683, "ins_HSI_gls_BC", "standard six/HSIs/HSI_glass_BC.png") \
    X(684, "ins_HSI_gls_HM", "standard six/HSIs/HSI_glass_HM.png") \
    X(685, "ins_HSI_Sandel", "standard six/HSIs/HSI_glass_Sandel.png") \
    X(686, "vvi_adap", "standard six/vertical speed/vvi_adap.png") \
    X(687, "vvi2k_GA", "standard six/vertical speed/VVI_2000_GA.png") \
    X(688, "vvi3k_GA", "standard six/vertical speed/VVI_3000_GA.png") \
    X(689, "vvi2k_BC", "standard six/vertical speed/VVI_2000_BC.png") \
    X(690, "vvi5k_BC", "standard six/vertical speed/VVI_5000_BC.png") \
    X(691, "vvi6k_BC", "standard six/vertical speed/VVI_6000_BC.png") \
    X(692, "vvi2k_HM", "standard six/vertical speed/VVI_2000_HM.png") \
    X(693, "vvi5k_HM", "standard six/vertical speed/VVI_5000_HM.png") \
    X(694, "vvi6k_HM", "standard six/vertical speed/VVI_6000_HM.png") \
    X(695, "vvi6k_HM_small", "standard six/vertical speed/VVI_6000_HM_small.png") \
    X(696, "vvi_lin", "standard six/vertical speed/VVI_Linear.png") \
    X(697, "ins_VOR1", "nav displays/VORs/VOR_1.png") \
    X(698, "ins_VOR2", "nav displays/VORs/VOR_2.png") \
    X(699, "ins_VOR1_OBS", "nav displays/VORs/VOR_1_OBS.png") \
    X(700, "ins_VOR2_OBS", "nav displays/VORs/VOR_2_OBS.png") \
    X(701, "ins_VOR1_OBS_LOC", "nav displays/VORs/VOR_1_OBS_wiper_LOC.png") \
    X(702, "ins_VOR2_OBS_LOC", "nav displays/VORs/VOR_2_OBS_wiper_LOC.png") \
    X(703, "ins_VOR1_OBS_wiper", "nav displays/VORs/VOR_1_OBS_wiper.png") \
    X(704, "ins_VOR2_OBS_wiper", "nav displays/VORs/VOR_2_OBS_wiper.png") \
    X(705, "ins_DME1_dig", "nav displays/DMEs/DME1_dig.png") \
    X(706, "ins_DME2_dig", "nav displays/DMEs/DME2_dig.png") \
    X(707, "ins_DME1_disp", "nav displays/DMEs/DME1_disp.png") \
    X(708, "ins_DME2_disp", "nav displays/DMEs/DME2_disp.png") \
    X(709, "ins_ADF_conven1_GA", "nav displays/ADFs/ADF_conven1_GA.png") \
    X(710, "ins_ADF_conven2_GA", "nav displays/ADFs/ADF_conven2_GA.png") \
    X(711, "ins_ADF_conven12_GA", "nav displays/ADFs/ADF_conven12_GA.png") \
    X(712, "ins_ADF_slaved1_GA", "nav displays/ADFs/ADF_slaved1_GA.png") \
    X(713, "ins_ADF_slaved1_BC", "nav displays/ADFs/ADF_slaved1_BC.png") \
    X(714, "ins_ADF_slaved1_HM", "nav displays/ADFs/ADF_slaved1_HM.png") \
    X(715, "ins_ADF_slaved2_GA", "nav displays/ADFs/ADF_slaved2_GA.png") \
    X(716, "ins_ADF_slaved2_BC", "nav displays/ADFs/ADF_slaved2_BC.png") \
    X(717, "ins_ADF_slaved2_HM", "nav displays/ADFs/ADF_slaved2_HM.png") \
    X(718, "ins_ADF_slaved12_GA", "nav displays/ADFs/ADF_slaved12_GA.png") \
    X(719, "ins_ADF_slaved12_BC", "nav displays/ADFs/ADF_slaved12_BC.png") \
    X(720, "ins_ADF_slaved12_HM", "nav displays/ADFs/ADF_slaved12_HM.png") \
    X(721, "ins_RMI_sel_GA", "nav displays/RMIs/RMI_SEL_GA.png") \
    X(722, "ins_RMI_sel_BC", "nav displays/RMIs/RMI_SEL_BC.png") \
    X(723, "ins_RMI_sel_HM", "nav displays/RMIs/RMI_SEL_HM.png") \
    X(724, "ins_RMI_N12_GA", "nav displays/RMIs/RMI_N12_GA.png") \
    X(725, "ins_RMI_N12_BC", "nav displays/RMIs/RMI_N12_BC.png") \
    X(726, "ins_RMI_N12_HM", "nav displays/RMIs/RMI_N12_HM.png") \
    X(727, "ins_RMI_NADF12_GA", "nav displays/RMIs/RMI_NADF12_GA.png") \
    X(728, "ins_RMI_NADF12_BC", "nav displays/RMIs/RMI_NADF12_BC.png") \
    X(729, "ins_RMI_NADF12_HM", "nav displays/RMIs/RMI_NADF12_HM.png") \
    X(730, "ins_RMI_ADF1VOR2_GA", "nav displays/RMIs/RMI_ADF1_VOR2_GA.png") \
    X(731, "ins_RMI_ADF1VOR2_BC", "nav displays/RMIs/RMI_ADF1_VOR2_BC.png") \
    X(732, "ins_RMI_ADF1VOR2_HM", "nav displays/RMIs/RMI_ADF1_VOR2_HM.png") \
    X(733, "ins_gmeter_round", "supplement/gmeter_round.png") \
    X(734, "ins_gmeter_lin", "supplement/gmeter_linear.png") \
    X(735, "ins_totalenergy_inc", "supplement/totalenergy_inc.png") \
    X(736, "ins_totalenergy_dec", "supplement/totalenergy_dec.png") \
    X(737, "baro_pressure_disp", "supplement/baro_pressure_disp.png") \
    X(738, "baro_pressure_dig", "supplement/baro_pressure_dig.png") \
    X(739, "ins_stormscope", "supplement/stormscope.png") \
    X(740, "ins_stall", "supplement/stall_GA.png") \
    X(741, "ins_hobbs", "supplement/hobbs.png") \
    X(742, "water_quan", "supplement/Water.png") \
    X(743, "ins_suction", "supplement/Suction_GA.png") \
    X(744, "ins_suction_lo", "supplement/suction_lo_lite_GA.png") \
    X(745, "eng_sync", "supplement/sync.png") \
    X(746, "cg_ind", "supplement/CG_indicator.png") \
    X(747, "def_ailn_lin", "supplement/def_AILN_lin.png") \
    X(748, "def_rudd_lin", "supplement/def_RUDD_lin.png") \
    X(749, "def_elev_lin", "supplement/def_ELEV_lin.png") \
    X(750, "def_ailn_rnd", "supplement/def_AILN_rnd.png") \
    X(751, "def_rudd_rnd", "supplement/def_RUDD_rnd.png") \
    X(752, "def_elev_rnd", "supplement/def_ELEV_rnd.png") \
    X(753, "console_ann", "annunciators/console_annunciator.png") \
    X(754, "console_wpn", "weapons/console.png") \
    X(755, "console_ott_GA", "autopilot/console_autopilot_GA.png") \
    X(756, "console_ott_BC", "autopilot/console_autopilot_BC.png") \
    X(757, "console_ott_ann", "autopilot/console_autopilot_ann.png") \
    X(758, "console_ott_filled", "autopilot/console_filled_GA.png") \
    X(759, "EFIS_map_apt", "EFIS/but_map_apt.png") \
    X(760, "EFIS_map_fix", "EFIS/but_map_fix.png") \
    X(761, "EFIS_map_ndb", "EFIS/but_map_ndb.png") \
    X(762, "EFIS_map_tcas", "EFIS/but_map_tcas.png") \
    X(763, "EFIS_map_vor", "EFIS/but_map_vor.png") \
    X(764, "EFIS_map_wxr", "EFIS/but_map_wxr.png") \
    X(765, "ott_app_ann", "autopilot/autopilot annunciators/ott_ann_app.png") \
    X(766, "ott_app_eng_GA", "autopilot/autopilot engage/ott_app_eng_GA.png") \
    X(767, "ott_app_eng_BC", "autopilot/autopilot engage/ott_app_eng_BC.png") \
    X(768, "ott_app_eng_HM", "autopilot/autopilot engage/ott_app_eng_HM.png") \
    X(769, "han_retract", "handles/han_retract.png") \
    X(770, "EFIS_radio_alt", "EFIS/EFIS elements supplement/el_radioalt.png") \
    X(771, "EFIS_re_entry", "EFIS/EFIS elements supplement/el_re-entry.png") \
    X(772, "ott_reentry_eng_GA", "autopilot/autopilot engage/ott_re-entry_eng.png") \
    X(773, "wpn_sel_bom", "weapons/bom.png") \
    X(774, "wpn_sel_gun", "weapons/gun.png") \
    X(775, "wpn_sel_mis", "weapons/mis.png") \
    X(776, "wpn_sel_roc", "weapons/roc.png") \
    X(777, "wpn_but_chaff", "weapons/but_chaff.png") \
    X(778, "wpn_but_flare", "weapons/but_flare.png") \
    X(779, "wpn_ind_chaff", "weapons/ind_chaff.png") \
    X(780, "wpn_ind_flare", "weapons/ind_flare.png") \
    X(781, "wpn_ind_bull", "weapons/ind_bullets.png") \
    X(782, "ott_ter_eng_GA", "autopilot/autopilot engage/ott_ter_eng_GA.png") \
    X(783, "ott_ter_eng_BC", "autopilot/autopilot engage/ott_ter_eng_BC.png") \
    X(784, "ott_ter_eng_HM", "autopilot/autopilot engage/ott_ter_eng_HM.png") \
    X(785, "rhe_ASI_bug_GA", "rheostats/rhe_ASI_bug_GA.png") \
    X(786, "rhe_ASI_bug_BC", "rheostats/rhe_ASI_bug_BC.png") \
    X(787, "rhe_ASI_bug_HM", "rheostats/rhe_ASI_bug_HM.png") \
    X(788, "panel_num_bat_volt", "engine/engine number/dig_batt_volt.png") \
    X(789, "panel_num_bus_volt", "engine/engine number/dig_bus_volt.png") \
    X(790, "panel_num_bat_amps", "engine/engine number/dig_batt_amps.png") \
    X(791, "panel_num_gen_amps", "engine/engine number/dig_gen_amps.png") \
    X(792, "panel_num_FP", "engine/engine number/dig_FP.png") \
    X(793, "side_slip", "supplement/sideslip.png") \
    X(794, "update_HSI_src", "nav displays/VORs/VOR_1_source.png") \
    X(795, "gen_trigger", "generic/gen_trigger.png") \
    X(796, "gen_rotary", "generic/gen_rotary.png") \
    X(797, "gen_rheostat", "generic/gen_rheostat.png") \
    X(798, "gen_radiofreq", "generic/gen_radiofreq.png") \
    X(799, "gen_handle", "generic/gen_handle.png") \
    X(800, "gen_LED", "generic/gen_LED.png") \
    X(801, "gen_rolling", "generic/gen_rolling.png") \
    X(802, "gen_needle", "generic/gen_needle.png") \
    X(803, "gen_pie", "generic/gen_pie.png") \
    X(804, "gen_tape", "generic/gen_tape.png") \
    X(805, "sqr_prop_amp", "engine/engine supplement/sqr_prop_amps.png") \
    X(806, "ann_burner", "annunciators/ann_burner.png") \
    X(807, "ann_transonic", "annunciators/ann_transonic.png") \
    X(808, "but_crosstie", "buttons/but_crosstie.png") \
    X(809, "but_map_zoom_close", "EFIS/but_map_zoom_close.png") \
    X(810, "HUD_dig_heading", "HUD/HUD_dig_heading.png") \
    X(811, "HUD_canopy", "HUD/HUD_canopy.png") \
    X(812, "HUD_gear", "HUD/HUD_gear.png") \
    X(813, "HUD_flap", "HUD/HUD_flap.png") \
    X(814, "HUD_fuel", "HUD/HUD_fuel.png") \
    X(815, "HUD_speedbrake", "HUD/HUD_speedbrake.png") \
    X(816, "HUD_wheelbrake", "HUD/HUD_wheelbrake.png") \
    X(817, "HUD_radar_nav", "HUD/HUD_radar_nav.png") \
    X(818, "HUD_radar_traffic", "HUD/HUD_radar_traffic.png") \
    X(819, "HUD_arrest", "HUD/HUD_arrest.png") \
    X(820, "HUD_wpn_sel", "weapons/HUD_sel.png") \
    X(821, "but_wipers", "buttons/but_wiper.png") \
    X(822, "wiper_left", "supplement/wiper_left.png") \
    X(823, "wiper_right", "supplement/wiper_right.png") \
    X(824, "but_camera_pwr", "buttons/but_camera_power.png") \
    X(825, "elv_trim_ind_rnd", "trim/elv_trim_ind_rnd.png") \
    X(826, "rud_trim_ind_rnd", "trim/rud_trim_ind_rnd.png") \
    X(827, "ail_trim_ind_rnd", "trim/ail_trim_ind_rnd.png") \
    X(828, "apu_running", "annunciators/APU_running.png") \
    X(829, "oxygen_qty", "supplement/oxygen_qty.png") \
    X(830, "eng_rnd_pct_thrust", "engine/engine round/engine_percent_thust.png") \
    X(831, "HUD_AOA_dig", "HUD/HUD_AOA_dig.png") \
    X(832, "HUD_g_load_dig", "HUD/HUD_g_load_dig.png") \
    X(833, "eng_rnd_xmsnP", "engine/engine round/engine_xmsnP.png") \
    X(834, "eng_rnd_xmsnT", "engine/engine round/engine_xmsnT.png") \
    X(835, "eng_rnd_carbT", "engine/engine round/engine_carbT.png") \
    X(836, "eng_rnd_OILQ", "engine/engine round/engine_OILQ.png") \
    X(837, "but_fuel_pump_tank", "buttons/fuel/but_fuelpump_tank.png") \
    X(838, "asi_preset_HM_smalldig", "standard six/airspeed/asi_preset_HM_small_dig.png") \
    X(839, "IOS_asi", "IOS/IOS_asi.png") \
    X(840, "IOS_horiz", "IOS/IOS_horiz.png") \
    X(841, "IOS_alt", "IOS/IOS_alt.png") \
    X(842, "IOS_vvi", "IOS/IOS_vvi.png") \
    X(843, "IOS_hsi", "IOS/IOS_hsi.png") \
    X(844, "IOS_rmi", "IOS/IOS_rmi.png") \
    X(845, "but_govnr", "buttons/engine/but_govnr.png") \
    X(846, "flap_slat_ind_rnd", "flaps/indicate_flap_slat_round.png") \
    X(847, "ins_fuel_round", "fuel/fuel_round.png") \
    X(848, "ins_fuel_tape", "fuel/fuel_tape.png") \
    X(849, "ins_fuel_round_tape", "fuel/fuel_round_tape.png") \
    X(850, "ALL_fuel_round", "fuel/fuel_round_all.png") \
    X(851, "ALL_fuel_tape", "fuel/fuel_tape_all.png") \
    X(852, "ALL_fuel_round_tape", "fuel/fuel_round_tape_all.png") \
    X(853, "rad_DME_all_BC", "radios/DME/DME_ALL_BC.png") \
    X(854, "rad_nav12_BC", "radios/NAV COM/rad_NAV12_BC.png") \
    X(855, "rad_com12_BC", "radios/NAV COM/rad_COM12_BC.png") \
    X(856, "rad_ADF12_BC", "radios/NAV COM/rad_ADF12_BC.png") \
    X(857, "rad_nav1_ff_HM", "radios/NAV COM/rad_nav1_FF_HM.png") \
    X(858, "rad_nav2_ff_HM", "radios/NAV COM/rad_nav2_FF_HM.png") \
    X(859, "rad_com1_ff_HM", "radios/NAV COM/rad_com1_FF_HM.png") \
    X(860, "rad_com2_ff_HM", "radios/NAV COM/rad_com2_FF_HM.png") \
    X(861, "rad_ADF1_ff_HM", "radios/NAV COM/rad_ADF1_FF_HM.png") \
    X(862, "rad_ADF2_ff_HM", "radios/NAV COM/rad_ADF2_FF_HM.png") \
    X(863, "rad_navcom1_ff_GA", "radios/NAV COM/rad_NAVCOM1_FF_GA.png") \
    X(864, "rad_navcom2_ff_GA", "radios/NAV COM/rad_NAVCOM2_FF_GA.png") \
    X(865, "rad_transponder_HM3", "radios/transponder/transponder_HM3.png") \
    X(866, "rad_audiopanel_HM", "radios/audiopanel_HM.png") \
    X(867, "but_otto_pwr", "autopilot/but_auto_power.png") \
    X(868, "but_cmnd_slider", "buttons/but_command_slider.png") \
    X(869, "ann_slats", "annunciators/ann_slats.png") \
    X(870, "but_hsi_1GPS", "standard six/HSIs/but_hsi_1GPS.png") \
    X(871, "ann_flt_dir_on", "annunciators/ann_flight_dir.png") \
    X(872, "ann_ap_on", "annunciators/ann_auto_servo.png") \
    X(873, "ann_yaw_damp_on", "annunciators/ann_yaw_damp.png") \
    X(874, "han_water_rudder", "handles/han_water_rudder.png") \
    X(875, "gen_rheostat_oneway", "generic/gen_rheostat_one_way.png") \
    X(876, "gen_annun", "generic/gen_annun.png") \
    X(877, "but_auto_over_roll", "autopilot/override_roll.png") \
    X(878, "but_auto_over_pitch", "autopilot/override_pitch.png") \
    X(879, "but_fuel_ind_aux", "buttons/fuel/but_fuel_ind_aux.png") \
    X(880, "ott_loc_ann_arm", "autopilot/autopilot annunciators/ott_ann_LOC_arm.png") \
    X(881, "ott_bac_ann_arm", "autopilot/autopilot annunciators/ott_ann_BC_arm.png") \
    X(882, "ott_gls_ann_arm", "autopilot/autopilot annunciators/ott_ann_GS_arm.png") \
    X(883, "ott_alt_ann_arm", "autopilot/autopilot annunciators/ott_ann_ALT_arm.png") \
    X(884, "but_cross_feed", "buttons/fuel/but_fuel_crossfeed.png") \
    X(885, "ott_pwr_ann", "autopilot/autopilot annunciators/ott_ann_power.png") \
    X(886, "ins_slip_inverted", "standard six/turn slip/slip_inverted.png") \
    X(887, "rad_ADF1_4_digit", "radios/NAV COM/rad_ADF1_4_digit.png") \
    X(888, "rad_ADF2_4_digit", "radios/NAV COM/rad_ADF2_4_digit.png") \
    X(889, "ins_group", "generic/group.png") \
    X(890, "gen_pointer", "generic/gen_pointer.png") \
    X(891, "but_artstab_ptch", "buttons/but_artstab_ptch.png") \
    X(892, "but_artstab_roll", "buttons/but_artstab_roll.png") \
    X(893, "gen_text", "generic/gen_text.png") \
    X(894, "wpn_but_paraf", "buttons/but_parachute-flare.png") \
    X(895, "gen_map_nav", "generic/gen_map_nav.png") \
    X(896, "gen_map_tcas", "generic/gen_map_tcas.png") \
    X(897, "gen_map_vnav", "generic/gen_map_vnav.png") \
    X(898, "ott_FD_GA", "buttons/but_auto_FD_GA.png") \
    X(899, "ott_AP_GA", "buttons/but_auto_AP_GA.png") \
    X(900, "radalt_lite", "standard six/altimeters/radioalt_light.png") \
    X(901, "gpu_connected", "annunciators/GPU_connected.png") \
    X(902, "ott_altvvi_seldisp", "autopilot/autopilot select/ott_seldisp_ALT_VVI.png") \
    X(903, "ott_alt_arm_GA", "autopilot/autopilot engage/ott_ALT_arm_GA.png") \
    X(904, "ott_alt_arm_BC", "autopilot/autopilot engage/ott_ALT_arm_BC.png") \
    X(905, "ott_alt_arm_HM", "autopilot/autopilot engage/ott_ALT_arm_HM.png") \
    X(906, "ott_TOGA_eng_GA", "autopilot/autopilot engage/ott_TOGA_eng_GA.png") \
    X(907, "ott_TOGA_eng_BC", "autopilot/autopilot engage/ott_TOGA_eng_BC.png") \
    X(908, "ott_TOGA_eng_HM", "autopilot/autopilot engage/ott_TOGA_eng_HM.png") \
    X(909, "but_spot_light", "buttons/lights/but_spot_light.png") \
    X(910, "but_hyd_pump_engn", "buttons/engine/but_hydraulic_pump_engine.png") \
    X(911, "but_hyd_pump_prop", "buttons/engine/but_hydraulic_pump_rotor.png")
// clang-format on

#define INST_TYPE_NAME(type, name, image) name,
// Both selector macros take all three columns because the table calls X with three arguments, and
// each keeps just one. For the row X(8, "but_rmi_12", "nav displays/RMIs/but_rmi_sel_12.png") the
// first yields the name and this one the path. The trailing comma separates the array elements;
// without it neighbouring string literals would be joined by the compiler into one long string.
// Neither macro uses the number, so the order of the rows alone decides where an entry lands,
// which is why the checks below are needed.
#define INST_TYPE_IMAGE(type, name, image) image,

// Expands to one string literal per row, in table order, so that inst_type_names[6] is
// "but_hsi_12" from the row numbered 6. The index is the instrument type and must lie from 0 to
// inst_type_count - 1; a plain array does no range check. The bound is given explicitly: too many
// rows would fail to compile here, but too few would quietly leave null pointers at the end, which
// the row count check below rules out. The entries are addresses of literals, so the array is
// filled before any dynamic initialiser runs.
const char* const inst_type_names[inst_type_count] = {INST_TYPE_TABLE(INST_TYPE_NAME)};
// Expanded from the same rows as the names, so one type number indexes both arrays: type 795 gives
// "gen_trigger" there and "generic/gen_trigger.png" here. The path has to be stored because it
// does not follow from the name: type 2 is "but_bea_light" but its picture is
// "buttons/lights/but_beacon.png". Folder names contain spaces and the letter case is mixed, as in
// "standard six/DGs/Rhe_DG_HDG.png", so code that handles these paths must keep both exactly, or a
// file system that distinguishes case will not find the picture.
const char* const inst_type_images[inst_type_count] = {INST_TYPE_TABLE(INST_TYPE_IMAGE)};

// Each row's number is its place in the table.
#define INST_TYPE_PLACE(type, name, image) +((type) == __COUNTER__ - inst_type_counter_base ? 0 : 1)
// Fixes the counter value that the first table row will see. __COUNTER__ is a preprocessor
// extension of GCC, Clang and MSVC that grows by one at each expansion within a translation unit,
// headers included, so its value here is not known in advance. If it gives 5 on this line, the
// base is 6; the next expansion, in row 0, also gives 6, and 6 - 6 = 0 matches that row's number.
// Nothing between this enum and the next assertion may expand __COUNTER__, or each row would
// appear one place too late and the build would stop.
enum { inst_type_counter_base = __COUNTER__ + 1 };
// Adds up one term per row: 0 when the row's number equals its position, 1 when it does not. Terms
// are never negative, so errors cannot cancel and the sum is 0 only if each row is in place.
// Swapping rows 5 and 6 gives 2; deleting row 5 shifts rows 6 to 911 and gives 906. The message
// does not tell which row is wrong. The leading 0 gives the first plus sign a left operand. The
// table may be expanded with INST_TYPE_PLACE only once per base, since a second expansion would
// continue counting from where this one ended.
static_assert(0 INST_TYPE_TABLE(INST_TYPE_PLACE) == 0, "instrument type rows out of order");
// Turns each row into +1 whatever its columns hold, so that expanding the table after a leading 0
// counts the rows in a constant expression, at no cost at run time.
#define INST_TYPE_ONE(type, name, image) +1
// Completes the order check, which cannot notice rows missing at the end: without row 911, rows 0
// to 910 would still be in place, yet the last element of both arrays would be null. With rows 0
// to 911 the sum is 912, and inst_type_count has to equal it. To add a type, append a row with the
// next number, 912, and raise inst_type_count to 913 in the same change. Inserting a row in the
// middle instead means renumbering all rows after it, which changes the type numbers that other
// code may use as indexes.
static_assert(0 INST_TYPE_TABLE(INST_TYPE_ONE) == inst_type_count, "one row per instrument type");
