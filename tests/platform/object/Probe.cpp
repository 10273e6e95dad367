/*
 * Holds the one log that all probes share and registers Probe.
 */
#include "Probe.h"

namespace test {

std::vector<std::string>& Probe::Log() {
    static std::vector<std::string> log;
    return log;
}

PLATFORM_REGISTER(Probe)

} // namespace test
