#include "session/ErrorHelpScreen.h"

namespace qingwu {

ErrorHelpScreen::ErrorHelpScreen() : Screen(ScreenKind::ErrorHelp, "help", Variant::Male, "出错帮助", true) {}

}  // namespace qingwu
