# cmake -DOUT=HEADER -DSOURCES="a.cpp;a.hpp;…" -P code_stamp.cmake
# Writes HEADER with kContentCodeStamp, a fingerprint of the code that reads and expands content:
# a snapshot of expanded templates is used only by the code that made it.
set(all "")
foreach(source IN LISTS SOURCES)
    file(SHA256 ${source} hash)
    string(APPEND all "${hash}")
endforeach()
string(SHA256 stamp "${all}")
string(SUBSTRING ${stamp} 0 16 stamp)
file(WRITE ${OUT} "// Written by the build (engine/content/code_stamp.cmake).\n#pragma once\n\n"
     "#include <cstdint>\n\nnamespace eng {\n\n"
     "inline constexpr std::uint64_t kContentCodeStamp = 0x${stamp}ull;\n\n} // namespace eng\n")
