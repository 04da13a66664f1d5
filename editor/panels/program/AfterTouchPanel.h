// The after-touch panel is its table alone.
#pragma once

#include "editor/panels/PanelMaker.h"
#include "editor/panels/program/AfterTouchTable.h"

using CY5ContainerAfterTouch = CY5PlainTablePanel<y5panels::kAfterTouchPanel>;
