/*
 * Turns one SVG file into an RGBA surface by running an external converter and checking what it
 * produced. The size is read from the text of the <svg> tag first, because it later decides
 * whether the converted picture has the right number of pixels. The converter's picture and its
 * error text pass through two scratch files named after the drawing. A failed check throws an
 * error with the drawing's name and file, so a returned surface has the expected size and shows
 * something.
 */
#include "drawing_renderer.hpp"

#include <SDL_image.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace atlas {

namespace fs = std::filesystem;

namespace {

std::runtime_error drawingError(const std::string& name, const fs::path& file,
                                const std::string& why) {
    return std::runtime_error("drawing \"" + name + "\" (" + file.string() + "): " + why);
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The width or height the <svg> start tag gives, in layout points ("256" or "256px"); -1 when
// it gives none or another unit.
double sizeAttribute(const std::string& tag, const char* name) {
    // The leading whitespace is required so that stroke-width="3" is not taken for width. The
    // closing quote right after the optional px rejects units such as "10cm" or "50%".
    const std::regex re(std::string("\\s") + name +
                        "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return -1;
    try {
        return std::stod(m[1].str());
    } catch (const std::exception&) {
        // The pattern also lets through text such as "." that stod cannot read; it counts as no
        // size.
        return -1;
    }
}

// Runs the program with `args`; its standard error goes to `errors`. Returns the exit status.
int run(const std::vector<std::string>& args, const fs::path& errors) {
    // The pointers borrow the strings in `args`, which outlive the call. The null entry added
    // after them marks the end of the list, as posix_spawn requires.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take effect in the child, before the program starts. Truncating the file keeps
    // an earlier run's message from being reported for this one.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does not search PATH. No shell is involved, so
    // spaces or quotes in file names need no escaping.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // Waiting lets the caller read the output files as finished and leaves no zombie process. A
    // child ended by a signal has no exit code and gives -1, like a failed start.
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

DrawingRenderer::DrawingRenderer(std::string rsvgConvert, fs::path scratchDir)
    : rsvg_(std::move(rsvgConvert)), scratch_(std::move(scratchDir)) {
    // Checked once here, so a missing converter is reported as such and not as a fault of the
    // first drawing.
    if (!fs::is_regular_file(rsvg_))
        throw std::runtime_error("rsvg-convert not found at " + rsvg_ +
                                 " (Debian package librsvg2-bin)");
    fs::create_directories(scratch_);
}

SurfacePtr DrawingRenderer::render(const std::string& name, const fs::path& file) const {
    if (!fs::is_regular_file(file)) throw drawingError(name, file, "no such file");
    const std::string text = readText(file);
    const std::size_t open = text.find("<svg");
    // When "<svg" is absent, `close` takes the same npos, so the single test below covers both a
    // missing tag and an unclosed one.
    const std::size_t close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos) throw drawingError(name, file, "no <svg> element");
    const std::string tag = text.substr(open, close - open);
    const double w = sizeAttribute(tag, "width"), h = sizeAttribute(tag, "height");
    // The -1 from sizeAttribute fails the w > 0 test, so a missing size, a foreign unit, zero and
    // an oversized drawing all end in this error.
    if (!(w > 0 && h > 0 && w <= kMostPoints && h <= kMostPoints))
        throw drawingError(name, file,
                           "its <svg> needs a width and a height in layout points, the size it is "
                           "shown at (up to " +
                               std::to_string(kMostPoints) + ")");

    // The name becomes part of both paths, so two renders of the same name use the same files and
    // must not overlap in time.
    const fs::path png = scratch_ / (name + ".png"), errors = scratch_ / (name + ".errors");
    const int status = run({rsvg_, "--zoom", std::to_string(kPixelsPerPoint), "--format", "png",
                            "--output", png.string(), file.string()},
                           errors);
    if (status != 0) {
        std::string why = readText(errors);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
            why.pop_back();
        throw drawingError(name, file,
                           "rsvg-convert cannot draw it" + (why.empty() ? "" : ": " + why));
    }
    SurfacePtr loaded{IMG_Load(png.string().c_str())};
    if (!loaded)
        throw drawingError(name, file, std::string("no picture came out: ") + IMG_GetError());
    SurfacePtr rgba{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba) throw drawingError(name, file, std::string("cannot convert: ") + SDL_GetError());
    // A width of 100.3 points expects ceil(200.6 - 0.01) = 201 pixels. Taking off 0.01 keeps a
    // tiny floating-point excess over a whole number from adding a pixel, and the check below
    // still accepts one pixel either way.
    const int wantW = static_cast<int>(std::ceil(w * kPixelsPerPoint - 0.01));
    const int wantH = static_cast<int>(std::ceil(h * kPixelsPerPoint - 0.01));
    if (std::abs(rgba->w - wantW) > 1 || std::abs(rgba->h - wantH) > 1)
        throw drawingError(name, file,
                           "came out " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) +
                               " pixels, not " + std::to_string(wantW) + "x" +
                               std::to_string(wantH));
    // Alpha of 16 or less counts as invisible. The outer loop stops after the first row that has a
    // visible pixel, so `visible` is a yes or no and not a total.
    int visible = 0;
    for (int y = 0; y < rgba->h && visible == 0; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] > 16) ++visible;
    }
    if (visible == 0) throw drawingError(name, file, "draws nothing");
    // Reached on success alone; after an error the scratch files written so far stay on disk.
    fs::remove(png);
    fs::remove(errors);
    return rgba;
}

} // namespace atlas
