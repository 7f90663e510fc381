#include "engine/render/frame_damage.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Upper bounds for a label font: a line's height and a character's width, per pixel of size.
constexpr float kLineHeight = 1.5f;
constexpr float kWidestCharacter = 1.3f;
constexpr float kEdge = 2; // antialiased edges and rounding, in content pixels

// Half the width and height a text can cover: lines wrap at word ends, so a line may run past
// the box by its longest word, and a greedy wrap fills every two lines past the width.
Vec2 textHalfExtent(const DrawCommand& c) {
    float em = c.fontSize * kWidestCharacter;
    std::size_t longestWord = 0, word = 0, breaks = 0;
    for (char ch : c.text) {
        if (ch == ' ' || ch == '\n') {
            ++breaks;
            word = 0;
        } else {
            longestWord = std::max(longestWord, ++word);
        }
    }
    float longest = static_cast<float>(longestWord) * em;
    float width = std::max(c.size.x, 1.0f);
    float byWidth = 2 * std::ceil(static_cast<float>(c.text.size()) * em / width) + 1;
    float lines = std::min(static_cast<float>(breaks + 1), byWidth);
    return {std::max(c.size.x / 2, longest - c.size.x / 2),
            std::max(c.size.y / 2, lines * c.fontSize * kLineHeight / 2)};
}

bool samePicture(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.centre == b.centre && a.size == b.size &&
           a.rotation == b.rotation && a.mirrored == b.mirrored && a.color == b.color &&
           a.shape == b.shape && a.cornerRadius == b.cornerRadius && a.atlas.x == b.atlas.x &&
           a.atlas.y == b.atlas.y && a.atlas.w == b.atlas.w && a.atlas.h == b.atlas.h &&
           a.text == b.text && a.fontSize == b.fontSize && a.bold == b.bold &&
           a.alignment == b.alignment;
}

Rect merged(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

float area(const Rect& r) {
    return r.w * r.h;
}

} // namespace

Rect paintedBounds(const DrawCommand& c) {
    Vec2 half = c.kind == DrawCommand::Kind::Text ? textHalfExtent(c) : c.size * 0.5f;
    half = {std::abs(half.x), std::abs(half.y)};
    if (c.rotation != 0) {
        float a = c.rotation * 3.14159265358979f / 180;
        float cs = std::abs(std::cos(a)), sn = std::abs(std::sin(a));
        half = {cs * half.x + sn * half.y, sn * half.x + cs * half.y};
    }
    half = half + Vec2{kEdge, kEdge};
    return {c.centre.x - half.x, c.centre.y - half.y, 2 * half.x, 2 * half.y};
}

const std::vector<Rect>& FrameDamage::update(const DisplayList& list, Vec2 screenSize) {
    rects_.clear();
    lastBounds_.swap(bounds_);
    bounds_.clear();
    for (const DrawCommand& c : list.commands)
        bounds_.push_back(paintedBounds(c));

    wholeScreen_ = whole_;
    front_ = 0;
    if (whole_) {
        rects_.push_back({0, 0, screenSize.x, screenSize.y});
        whole_ = false;
        keep(list);
        return rects_;
    }
    // The unchanged start and end of the list; in between, commands pair up when both lists
    // have as many there (the same things, some moved), else all of them count as changed.
    const std::vector<DrawCommand>& now = list.commands;
    std::size_t start = 0, end = 0;
    while (start < now.size() && start < last_.size() && samePicture(now[start], last_[start]))
        ++start;
    while (end < now.size() - start && end < last_.size() - start &&
           samePicture(now[now.size() - 1 - end], last_[last_.size() - 1 - end]))
        ++end;
    front_ = start;
    std::size_t nowEnd = now.size() - end, lastEnd = last_.size() - end;
    if (nowEnd - start == lastEnd - start) {
        for (std::size_t i = start; i < nowEnd; ++i) {
            if (samePicture(now[i], last_[i])) continue;
            damage(lastBounds_[i]);
            damage(bounds_[i]);
        }
    } else {
        alignMiddles(now, start, nowEnd, lastEnd);
    }
    keep(list);
    return rects_;
}

// The middles have different lengths (something came or went, as a good taken off its shelf
// flies to the cart): equal commands pair up in order, looking a few commands ahead in either
// list at a mismatch; only the commands left unpaired damage. Outside that damage every pixel
// is covered by the same commands in the same order as before.
void FrameDamage::alignMiddles(const std::vector<DrawCommand>& now, std::size_t start,
                               std::size_t nowEnd, std::size_t lastEnd) {
    std::size_t i = start, j = start;
    while (i < nowEnd && j < lastEnd) {
        if (samePicture(now[i], last_[j])) {
            ++i;
            ++j;
            continue;
        }
        std::size_t added = 0, gone = 0;
        for (std::size_t d = 1; d <= kLookAhead && added + gone == 0; ++d) {
            if (i + d < nowEnd && samePicture(now[i + d], last_[j]))
                added = d;
            else if (j + d < lastEnd && samePicture(now[i], last_[j + d]))
                gone = d;
        }
        if (added + gone == 0) { // changed where it lies
            damage(bounds_[i++]);
            damage(lastBounds_[j++]);
        }
        for (; added > 0; --added)
            damage(bounds_[i++]);
        for (; gone > 0; --gone)
            damage(lastBounds_[j++]);
    }
    for (; i < nowEnd; ++i)
        damage(bounds_[i]);
    for (; j < lastEnd; ++j)
        damage(lastBounds_[j]);
}

bool FrameDamage::touchesDamage(std::size_t index) const {
    const Rect& b = bounds_[index];
    for (const Rect& r : rects_)
        if (b.overlaps(r)) return true;
    return false;
}

// Overlapping rectangles become one; past kMostRects, the two whose union adds least area.
void FrameDamage::damage(const Rect& r) {
    Rect add = r;
    for (std::size_t i = 0; i < rects_.size();) {
        if (rects_[i].overlaps(add)) {
            add = merged(add, rects_[i]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(add);
    if (rects_.size() <= kMostRects) return;
    std::size_t bestA = 0, bestB = 1;
    float bestGrowth = -1;
    for (std::size_t a = 0; a < rects_.size(); ++a)
        for (std::size_t b = a + 1; b < rects_.size(); ++b) {
            float growth = area(merged(rects_[a], rects_[b])) - area(rects_[a]) - area(rects_[b]);
            if (bestGrowth < 0 || growth < bestGrowth) {
                bestGrowth = growth;
                bestA = a;
                bestB = b;
            }
        }
    Rect both = merged(rects_[bestA], rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    damage(both); // it may now overlap another
}

void FrameDamage::keep(const DisplayList& list) {
    std::size_t textBytes = 0;
    for (const DrawCommand& c : list.commands)
        textBytes += c.text.size();
    lastTexts_.clear();
    lastTexts_.reserve(textBytes); // no reallocation below: the views stay valid
    last_.assign(list.commands.begin(), list.commands.end());
    for (DrawCommand& c : last_) {
        c.picture = {};
        if (c.text.empty()) continue;
        std::size_t at = lastTexts_.size();
        lastTexts_.append(c.text);
        c.text = std::string_view(lastTexts_).substr(at, c.text.size());
    }
}

} // namespace eng
