// What the toolkit-free core asks of the user's regional settings.
#pragma once

#include "platform/core/SysUtils.h"

namespace backend {

// The date and time separators of the user's settings; "/" and ":" when they give none.
TFormatSettings UserFormatSettings();

}  // namespace backend
