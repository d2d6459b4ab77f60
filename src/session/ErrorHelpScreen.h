#pragma once
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// The error-help screen `help`: troubleshooting notes, opened from the splash screen.
class ErrorHelpScreen final : public Screen {
public:
    explicit ErrorHelpScreen(const ScreenTexts::ErrorHelp& texts);
};

}  // namespace qingwu
