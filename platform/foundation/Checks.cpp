#include "platform/foundation/Checks.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

#include <cstdlib>

namespace platform {

void checkFailed(const char* condition, const char* message, const char* file, int line)
{
    // The last words of the program: they reach standard error even in quiet mode.
    setLogToStandardError(true);
    logLine(stringWithFormat("%s [Line %d] check failed: %s (%s)", file, line, message, condition));
    std::abort();
}

bool isMainThread()
{
    return RunLoop::main().isMainThread();
}

}  // namespace platform
