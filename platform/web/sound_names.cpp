// Prints the clips the sound maker synthesises, one content path a line: the site builder
// ships the other clips the content lists as files.
#include "platform/web/sound_files.hpp"

#include <cstdio>

int main() {
    for (const std::string& file : web::synthesisedSoundFiles())
        std::printf("%s\n", file.c_str());
    return 0;
}
