#include "engine/content/problems.hpp"

#include <algorithm>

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

namespace {

// The same problem in a fragment shows up once for every template that uses it ("Room0",
// "Room1", … with the same path below) and once for every repeated copy: it is one problem.
std::string repeatKey(const Problems::Place& place, std::string_view text) {
    std::string_view below = place.object;
    below = below.substr(std::min(below.size(), below.find('/')));
    std::string key = place.file;
    for (std::string_view part : {below, std::string_view(place.subject), text}) {
        key += '\0';
        key += part;
    }
    return key;
}

} // namespace

void Problems::addAt(const Place& place, std::string_view text) {
    ++reported_;
    // Past a limit the loader makes what did not fit null: what it finds wrong then is an echo.
    if (limitReached_) return;
    if (!keeping()) {
        ++count_;
        return;
    }
    auto [it, fresh] = firstOf_.try_emplace(repeatKey(place, text), lines_.size());
    if (!fresh) {
        ++repeats_[it->second];
        return;
    }
    ++count_;
    lines_.push_back(formatProblem(place, text));
    repeats_.push_back(0);
}

void Problems::addLimit(std::string_view text) {
    ++reported_;
    if (keeping() && !limitReached_) {
        add(text);
    } else {
        ++count_;
        limits_.push_back(formatProblem(place(), text));
    }
    limitReached_ = true;
}

std::vector<std::string> Problems::lines() const {
    std::vector<std::string> out = lines_;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (repeats_[i] > 0)
            out[i] += " (and " + std::to_string(repeats_[i]) + " more time" +
                      (repeats_[i] == 1 ? "" : "s") + " where this file is used)";
    out.insert(out.end(), limits_.begin(), limits_.end());
    if (count_ > out.size())
        out.push_back("… and " + std::to_string(count_ - out.size()) + " more problems");
    return out;
}

} // namespace eng
