// Weapon files.
#pragma once

#include <string>

struct wpn_struct;

// Reads (mode 0) or writes (mode 1) a weapon record; 1 when the file was
// read or written.
int wepn_read_write(wpn_struct& record, int mode, int acf_slot, int wpn_slot, const std::string& name,
                    int name_is_path);
// The mark of a hard-point without a weapon file.
void wepn_mark_absent(wpn_struct& record);
// Reads the weapon of every attachment of aircraft slot 0 whose path equals
// the file name again (after the weapon editor, window 909, is left).
void reload_weapon_attachments(const std::string& file_name);
