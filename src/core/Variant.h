#pragma once

namespace qingwu {

// The gender chosen on the first screens; fixed for the whole game.
enum class Variant { Male, Female };

}  // namespace qingwu
