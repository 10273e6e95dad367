/*
 * Holds the log all recorders share and registers both components.
 */
#include "Recorder.h"

namespace test {

std::vector<std::string>& Recorder::Log() {
    static std::vector<std::string> log;
    return log;
}

PLATFORM_REGISTER(Recorder)
PLATFORM_REGISTER(Mover)

} // namespace test
