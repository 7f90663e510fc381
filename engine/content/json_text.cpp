#include "engine/content/json_text.hpp"

#include "engine/content/limits.hpp"

namespace eng {

namespace {

// A first pass that only watches the nesting depth and catches syntax errors with their
// position, so that the tree is built only from text known to be sound and shallow.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return deeper(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return shallower(); }
    bool start_array(std::size_t) override { return deeper(); }
    bool end_array() override { return shallower(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag, keep the position.
        if (auto tag = what.find("] "); what.rfind("[json.exception", 0) == 0 && tag != what.npos)
            what = what.substr(tag + 2);
        error = "invalid JSON: " + what;
        return false;
    }

  private:
    bool deeper() {
        if (++depth_ <= content_limits::kMaxJsonDepth) return true;
        error = "invalid JSON: lists and objects nest deeper than " +
                std::to_string(content_limits::kMaxJsonDepth) + " levels";
        return false;
    }
    bool shallower() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

} // namespace

ParsedJson parseContentJson(std::string_view text) {
    ParsedJson out;
    try {
        DepthCheck check;
        bool sound = nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json,
                                               /*strict*/ true, /*ignore_comments*/ true);
        if (!sound) {
            out.error = check.error.empty() ? "invalid JSON" : check.error;
            return out;
        }
        out.value = nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false,
                                          /*ignore_comments*/ true);
        if (out.value.is_discarded()) {
            out.error = "invalid JSON";
            return out;
        }
        out.ok = true;
    } catch (const std::exception& e) {
        out = ParsedJson{};
        out.error = std::string("invalid JSON: ") + e.what();
    }
    return out;
}

std::string shortJson(const nlohmann::json& value) {
    constexpr std::size_t kMax = 40;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kMax) return text;
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

bool readSmallInteger(const nlohmann::json& value, long long& out) {
    constexpr long long kLimit = 1000000000;
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kLimit)) return false;
        out = static_cast<long long>(u);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto i = value.get<std::int64_t>();
    if (i > kLimit || i < -kLimit) return false;
    out = i;
    return true;
}

const char* jsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "an unusual value";
    }
}

} // namespace eng
