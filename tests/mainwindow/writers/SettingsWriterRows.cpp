/*
 * Supplies the settings group of writer rows, which holds none.
 */
#include "EveryWriter.h"

std::vector<SWriterRow> settingsWriterRows() { return {}; }
