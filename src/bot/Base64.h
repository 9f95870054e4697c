#pragma once
#include <string>
#include <string_view>

namespace bot {

// Base64 (RFC 4648, with padding), for the bytes a recording carries in its header.
std::string EncodeBase64(std::string_view bytes);
// False for text that is not base64.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace bot
