/*
 * Builds the help screen from its texts, with the fixed id "help" and Variant::Male.
 */
#include "session/ErrorHelpScreen.h"

#include "content/DialogTexts.h"

namespace qingwu {

ErrorHelpScreen::ErrorHelpScreen(const ScreenTexts::ErrorHelp& texts)
    : Screen(ScreenKind::ErrorHelp, "help", Variant::Male, texts.caption, true) {}

}  // namespace qingwu
