// Old binary aircraft files.
#pragma once

struct acf_struct;
class text_reader;

// Converts an old binary aircraft file (the reader just behind its header)
// into the record; 1 on success, 0 when the file could not be read.
int acf_import_legacy(acf_struct& acf, text_reader& reader, int version);
