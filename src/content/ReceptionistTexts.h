#pragma once
// The estate agency's receptionists (destiny.toml): their remarks, pictures and greetings.
#include <string>
#include <vector>

namespace qingwu {

struct ReceptionistTexts {
    std::vector<std::string> remarks;              // 小樱's remark n is remarks[n-1]
    std::vector<std::vector<std::string>> visits;  // her picture per remark, visit by visit
    std::string picture, greeting;                 // the agency while 小樱 is there
    std::string secondPicture, secondGreeting;     // and after she has left
    std::string standingLine;
    std::vector<std::string> secondLines;  // remarks 89 to 98 but 92
};

}  // namespace qingwu
