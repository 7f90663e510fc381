// The script language's structure around its commands: `repeat N` … `end` runs the lines
// between N times; `include FILE [NAME=VALUE]…` reads another script file (its path relative to
// the including file's folder) in place, with each ${NAME} in its lines replaced by VALUE. The
// result is one flat list of commands, so the runner never sees either.
#pragma once

#include "platform/headless/script.hpp"
#include "platform/headless/script_tokens.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class ScriptAssembler {
  public:
    static constexpr int kMaxRepeat = 10000;
    static constexpr std::size_t kMaxCommands = 200000; // after every repeat is spelled out
    static constexpr int kMaxIncludeDepth = 8;

    explicit ScriptAssembler(const ScriptFiles* files) : files_(files) {}

    // Adds the lines of `text`, read from `file` ("" for the main script), to the script.
    void add(std::string_view text, const std::string& file);
    Script finish() { return std::move(script_); }

  private:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct Open {
        std::size_t first; // the block's first command
        int count;
        int line;
        std::string source;
    };
    struct Place {
        const std::string& file;
        int line;
        std::string_view source;
    };

    void addLines(std::string_view text, const std::string& file, const Values& values, int depth);
    // true when the line was `repeat`, `end` or `include` (handled or refused here).
    bool structure(std::string_view line, const Place& at, const Values& values, int depth);
    void include(const std::vector<Token>& tokens, const Place& at, const Values& values,
                 int depth);
    void error(const Place& at, std::string problem);
    std::string pathFrom(const std::string& includer, const std::string& path) const;

    const ScriptFiles* files_;
    Script script_;
    std::vector<Open> open_;
    std::size_t fileBlocks_ = 0;         // blocks opened before the file being read
    std::vector<std::string> including_; // the chain of files being read, for cycles
    bool tooLong_ = false;
};

} // namespace host
