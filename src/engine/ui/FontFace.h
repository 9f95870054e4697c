#pragma once

namespace engine {

enum class FontFace { Regular, Bold };

}  // namespace engine
