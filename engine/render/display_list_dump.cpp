// Text and JSON forms of a display list.
#include "engine/core/world.hpp"
#include "engine/render/display_list.hpp"

#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// Rect leaves the switch and shares the final return, so a value outside the enum also reads as
// "rect" and the function never runs off its end.
const char* kindName(DrawCommand::Kind k) {
    switch (k) {
    case DrawCommand::Kind::Picture:
        return "picture";
    case DrawCommand::Kind::Text:
        return "text";
    case DrawCommand::Kind::Rect:
        break;
    }
    return "rect";
}

// Up to two decimals, without trailing zeros: 640, 12.5, 0.33.
std::string num(float v) {
    // Rounding happens here, halves away from zero, so the formatting below only spells out the
    // result: 0.125 becomes 12.5, then 13, and prints as 0.13.
    float r = std::round(v * 100.0f) / 100.0f;
    if (r == 0.0f) r = 0.0f; // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(r));
    std::string s = buf;
    // The two decimals put a point in the string, and the point stops this loop before it reaches
    // the whole part: "640.00" shrinks to "640." and then "640", keeping its own zero, while
    // "12.50" ends as "12.5".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string hex(Color c) {
    // Exactly enough for '#', four channels of two digits each and the closing NUL; alpha comes
    // last.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return buf;
}

std::string sourceName(const DrawCommand& c, const World* world) {
    // With no world to look the handle up in, the raw index and generation still tell apart two
    // objects that used the same slot.
    if (!world) return std::to_string(c.source.index) + ":" + std::to_string(c.source.generation);
    Object* o = world->get(c.source);
    return o ? o->path() : "?";
}

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    // Read as unsigned, bytes of 0x80 and above stay clear of the control character test below, so
    // UTF-8 text passes through byte for byte.
    for (unsigned char ch : s) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (ch < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                out += buf;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out + "\"";
}

} // namespace

// Commands keep the list's order, bottom first. Flags such as mirrored and bold appear only when
// set, so their absence means false.
std::string toText(const DisplayList& list, const World* world) {
    std::string out;
    for (const DrawCommand& c : list.commands) {
        out += kindName(c.kind);
        out += " " + sourceName(c, world);
        out += " centre=" + num(c.centre.x) + "," + num(c.centre.y);
        out += " size=" + num(c.size.x) + "," + num(c.size.y);
        out += " rot=" + num(c.rotation);
        if (c.mirrored) out += " mirrored";
        out += " color=" + hex(c.color);
        switch (c.kind) {
        case DrawCommand::Kind::Rect:
            out += std::string(" shape=") + shapeName(c.shape);
            if (c.shape == Shape::Rounded) out += " radius=" + num(c.cornerRadius);
            break;
        case DrawCommand::Kind::Picture:
            out += " picture=";
            out += c.picture;
            out += " atlas=" + num(c.atlas.x) + "," + num(c.atlas.y) + "," + num(c.atlas.w) + "," +
                   num(c.atlas.h);
            break;
        case DrawCommand::Kind::Text:
            out += " font=" + num(c.fontSize);
            if (c.bold) out += " bold";
            out += std::string(" align=") + textAlignName(c.alignment);
            // Quoted and escaped, so a label with a line break still stays on its command's one
            // line.
            out += " text=" + jsonString(c.text);
            break;
        }
        out += "\n";
    }
    return out;
}

// Built by hand in a fixed field order: the fields common to all kinds, then those of the
// command's own kind. Unlike the text form, flags are always written, as true or false.
std::string toJson(const DisplayList& list, const World* world) {
    std::string out = "{\"commands\":[";
    bool first = true;
    for (const DrawCommand& c : list.commands) {
        if (!first) out += ",";
        first = false;
        out += "{\"kind\":\"";
        out += kindName(c.kind);
        // An object's path goes through the escaping too, since a quote in it would end the string
        // early.
        out += "\",\"source\":" + jsonString(sourceName(c, world));
        out += ",\"centre\":[" + num(c.centre.x) + "," + num(c.centre.y) + "]";
        out += ",\"size\":[" + num(c.size.x) + "," + num(c.size.y) + "]";
        out += ",\"rotation\":" + num(c.rotation);
        out += ",\"mirrored\":";
        out += c.mirrored ? "true" : "false";
        out += ",\"color\":[" + std::to_string(c.color.r) + "," + std::to_string(c.color.g) + "," +
               std::to_string(c.color.b) + "," + std::to_string(c.color.a) + "]";
        switch (c.kind) {
        case DrawCommand::Kind::Rect:
            out += ",\"shape\":\"";
            out += shapeName(c.shape);
            // Written for every shape, not just rounded ones; buildDisplayList leaves it 0 for the
            // others.
            out += "\",\"cornerRadius\":" + num(c.cornerRadius);
            break;
        case DrawCommand::Kind::Picture:
            out += ",\"picture\":" + jsonString(c.picture);
            // Order is x, y, width, height; a picture missing from the catalog keeps the rectangle
            // empty.
            out += ",\"atlas\":[" + num(c.atlas.x) + "," + num(c.atlas.y) + "," + num(c.atlas.w) +
                   "," + num(c.atlas.h) + "]";
            break;
        case DrawCommand::Kind::Text:
            out += ",\"text\":" + jsonString(c.text);
            out += ",\"fontSize\":" + num(c.fontSize);
            out += ",\"bold\":";
            out += c.bold ? "true" : "false";
            out += ",\"alignment\":\"";
            out += textAlignName(c.alignment);
            out += "\"";
            break;
        }
        out += "}";
    }
    return out + "]}";
}

} // namespace eng
