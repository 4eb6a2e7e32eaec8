#include "EveryWriter.h"

std::vector<SWriterRow> programWriterRows() { return {}; }
