#include "session/ErrorHelpScreen.h"

namespace qingwu {

ErrorHelpScreen::ErrorHelpScreen() : Screen("help", Variant::Male, "出错帮助", true) {}

}  // namespace qingwu
