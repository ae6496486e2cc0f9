#pragma once

#include <cstdio>

class TCatalogue;

// tessavo-print --list on the loaded catalogue: a line for each sheet with
// its number, name, label size, cells filled and paper, tab-separated.
int ListSheets(const TCatalogue &catalogue, std::FILE *out);
