#pragma once
#include "session/Screen.h"

namespace qingwu {

// The error-help screen `help`: troubleshooting notes, opened from the splash screen.
class ErrorHelpScreen final : public Screen {
public:
    ErrorHelpScreen();
};

}  // namespace qingwu
