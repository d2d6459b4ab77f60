#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

// An overview of many pictures on one page, for reviewing the art.
class ContactSheet {
public:
    // Lays the pictures out in a labelled grid.
    static QImage render(const std::vector<std::pair<std::string, QImage>>& pictures);
};
