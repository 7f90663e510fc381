#include "engine/content/problems.hpp"

namespace eng {

std::string formatProblem(const Problems::Place& place, std::string_view text) {
    std::string line = place.file;
    for (const std::string* part : {&place.object, &place.subject}) {
        if (part->empty()) continue;
        line += ": ";
        line += *part;
    }
    line += ": ";
    line += text;
    return line;
}

void Problems::addAt(const Place& place, std::string_view text) {
    ++count_;
    if (lines_.size() < kMaxKept) lines_.push_back(formatProblem(place, text));
}

std::vector<std::string> Problems::lines() const {
    std::vector<std::string> out = lines_;
    if (count_ > lines_.size())
        out.push_back("… and " + std::to_string(count_ - lines_.size()) + " more problems");
    return out;
}

} // namespace eng
