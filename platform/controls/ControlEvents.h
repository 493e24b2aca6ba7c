// The events a control's window reports to it (backend/ControlSurface.h).
#pragma once

#include <memory>

#include "platform/backend/ControlSurface.h"

class TControl;

std::unique_ptr<TSurfaceEvents> MakeControlEvents(TControl& control);
