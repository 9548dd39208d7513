// Export of instruments to a panel text file and import of instruments from
// a panel text file or from another aircraft's panel.
#pragma once

#include <string>
#include <vector>

#include "panel/pnl_inst.h"

// The records the export writes: the selected subtrees, each top at top
// level; with nothing selected the whole current panel, links counting
// positions in the result.
void pnl_export_records(std::vector<pnl_inst>& out);
// Writes them to a panel file; false, after a kind-1 alert naming the file,
// when it could not be written (the old file is then kept).
bool pnl_export_to(const std::string& path);
// Adds the records of a panel file to the current panel and selects them
// ("Import"); a file that is not panel text is read as an aircraft into
// slot 1 and its panel of the current kind replaces the current panel
// ("Undo Import.").  False when nothing could be read.
bool pnl_import_from(const std::string& path);
