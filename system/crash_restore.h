#pragma once
// The terminal given back when the program dies: a fatal signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT) or std::terminate puts back the terminal
// modes saved at start and writes the bytes that show the cursor and leave
// the full screen, then the program dies as it would have, by the same
// signal with its default action (so that the shell sees 128+N and a core
// can be taken). Only async-signal-safe calls are made on that way.
#include <termios.h>
#include <string_view>

namespace fairlog {

// Sets the handlers; once is enough, again does no harm.
void InstallCrashHandlers();
// What to give back: the modes of modesFd as they were, and the bytes to
// write to outFd (up to 255; the rest is dropped). Until Disarm, a crash
// restores them.
void ArmCrashRestore(int modesFd, const termios& modes, int outFd, std::string_view bytes);
// The terminal was given back in good order: a crash now leaves it be.
void DisarmCrashRestore();
// What a crash does to the terminal, done now; safe in a signal handler.
void RestoreAfterCrash();

}  // namespace fairlog
