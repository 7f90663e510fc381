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

void Problems::addLimit(std::string_view text) {
    if (keeping()) return add(text);
    ++count_;
    limits_.push_back(formatProblem(place_, text));
}

std::vector<std::string> Problems::lines() const {
    std::vector<std::string> out = lines_;
    out.insert(out.end(), limits_.begin(), limits_.end());
    if (count_ > out.size())
        out.push_back("… and " + std::to_string(count_ - out.size()) + " more problems");
    return out;
}

} // namespace eng
