// What `shopalong` returns to the shell.
#pragma once

namespace host {

inline constexpr int kExitOk = 0;         // every expectation held
inline constexpr int kExitFailed = 1;     // an expectation failed, or the run took too long
inline constexpr int kExitUsage = 2;      // a malformed script or command line, or no display
inline constexpr int kExitBadContent = 3; // the content does not load

} // namespace host
