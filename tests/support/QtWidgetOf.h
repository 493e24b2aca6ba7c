// The Qt widget behind a control, for the tests that look at what the desktop shows.
#pragma once

#include "platform/backends/qt/QtControlWidget.h"
#include "platform/controls/Controls.h"

inline QWidget* WidgetOf(const TControl& control) {
    return static_cast<TControlWidget*>(&control.Surface());
}
