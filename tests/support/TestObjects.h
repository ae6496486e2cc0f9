#pragma once

#include "label/ObjectKinds.h"

// The objects a test builds before it saves them as a design's file, or
// reads back from one; the fixtures empty it before and after each test.
inline TStickyObjectList TestObjects;
