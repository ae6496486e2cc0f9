#pragma once

// Every kind of label object.
#include "label/StickyBarCode.h"
#include "label/StickyImage.h"
#include "label/StickyLine.h"
#include "label/StickyObject.h"
#include "label/StickyShape.h"
#include "label/StickyText.h"
