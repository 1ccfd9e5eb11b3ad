#pragma once
// Checks that speak. MORAVI_ASSERT(condition, "message") stops the program when the
// condition fails, after logging the message with the file and line;
// MORAVI_ASSERT_MAIN_THREAD() does so when it runs off the main thread (the run loop's).
// They are on when the build defines MORAVI_CHECKS (the CMake option, on by default for
// Debug and RelWithDebInfo). Otherwise they compile to nothing, the condition is not
// evaluated, and the code after them handles the misuse as it always did (ignores it).
namespace platform {

[[noreturn]] void checkFailed(const char* condition, const char* message, const char* file, int line);
bool isMainThread();

}  // namespace platform

#ifdef MORAVI_CHECKS
#define MORAVI_ASSERT(condition, message)                                                                              \
    ((condition) ? void(0) : ::platform::checkFailed(#condition, message, __FILE__, __LINE__))
#else
#define MORAVI_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#endif

#define MORAVI_ASSERT_MAIN_THREAD() MORAVI_ASSERT(::platform::isMainThread(), "main thread only")
